// The private folder: made for this user only, refused once it is anything else, files created
// new under generated names, read back from their own handle, everything removed at the end.

#include "platform/files/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using files::FolderError;
using files::PrivateFile;
using files::PrivateFolder;

// Uses lstat, so a symbolic link is reported as the link itself and not as what it points to. On
// failure it records a non-fatal error and returns a zeroed struct, so the mode comparisons in the
// callers fail as well.
struct stat estado(const QString &caminho)
{
    struct stat st{};
    EXPECT_EQ(::lstat(QFile::encodeName(caminho).constData(), &st), 0) << caminho.toStdString();
    return st;
}

// A file that can't be opened reads as empty, the same as an empty file, so callers compare
// against non-empty text, which also proves the file is there.
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the file or truncates what is there. QFile's destructor closes and flushes it on return,
// so the bytes are on disk for whatever the test does next.
void grava(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    f.write(bytes);
}

class PrivateFolderTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_base.isValid()); }
    QTemporaryDir m_base;
};

TEST_F(PrivateFolderTest, FolderIsTheUsersOnlyAndGoesWithItsFiles)
{
    // Lives outside the block so the path can still be checked after the folder object is gone.
    QString caminho;
    {
        PrivateFolder pasta(m_base.path());
        caminho = pasta.path();
        EXPECT_EQ(QFileInfo(caminho).dir().path(), QDir(m_base.path()).path());
        const struct stat st = estado(caminho);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        // 07777 keeps the set-id and sticky bits along with the nine permission bits and drops the
        // file type, so any extra bit fails the comparison.
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_EQ(st.st_uid, ::geteuid());

        PrivateFile solto = pasta.create(QStringLiteral("solto"));
        PrivateFile anexo = pasta.createNamed(QStringLiteral("ORDEM_COMPRA.PDF"));
        solto.device().write("um");
        anexo.device().write("dois");
        // le() below opens the file by name through a second handle, which sees only the bytes
        // that have left the writer's buffer.
        solto.flush();
        anexo.flush();
        // The list holds pointers because an initializer list would need copies of the PrivateFile
        // objects themselves.
        for (const PrivateFile *f : {&solto, &anexo}) {
            EXPECT_TRUE(f->path().startsWith(caminho + QLatin1Char('/'))) << f->path().toStdString();
            EXPECT_EQ(estado(f->path()).st_mode & 07777, 0600u) << f->path().toStdString();
        }
        // A file from createNamed sits one level deeper, so its own subfolder has to be closed to
        // others too.
        EXPECT_EQ(estado(QFileInfo(anexo.path()).path()).st_mode & 07777, 0700u);
        EXPECT_EQ(le(anexo.path()), "dois");
    }
    // Leaving the block destroys the locals in reverse order: both files first, then the folder
    // that held them. The base must then be empty, with no subfolder left behind.
    EXPECT_FALSE(QFileInfo::exists(caminho));
    EXPECT_TRUE(QDir(m_base.path()).isEmpty());
}

TEST_F(PrivateFolderTest, NamesAreGeneratedAndDiffer)
{
    PrivateFolder pasta(m_base.path());
    // Same stem and suffix in both calls, so only the generated part can make the names differ.
    PrivateFile a = pasta.create(QStringLiteral("OrdemCompraGado_12"), QStringLiteral(".pdf"));
    PrivateFile b = pasta.create(QStringLiteral("OrdemCompraGado_12"), QStringLiteral(".pdf"));
    // Anchored at both ends: the stem, an underscore, exactly 16 lower-case hex digits, then the
    // suffix, as in OrdemCompraGado_12_0123456789abcdef.pdf.
    const QRegularExpression forma(QStringLiteral("^OrdemCompraGado_12_[0-9a-f]{16}\\.pdf$"));
    EXPECT_TRUE(forma.match(a.fileName()).hasMatch()) << a.fileName().toStdString();
    EXPECT_TRUE(forma.match(b.fileName()).hasMatch()) << b.fileName().toStdString();
    EXPECT_NE(a.fileName(), b.fileName());

    // the same readable name twice: each alone in a subfolder of its own
    PrivateFile c = pasta.createNamed(QStringLiteral("ORDEM_COMPRA.PDF"));
    PrivateFile d = pasta.createNamed(QStringLiteral("ORDEM_COMPRA.PDF"));
    EXPECT_EQ(c.fileName(), QStringLiteral("ORDEM_COMPRA.PDF"));
    EXPECT_EQ(QFileInfo(d.path()).fileName(), QStringLiteral("ORDEM_COMPRA.PDF"));
    EXPECT_NE(c.path(), d.path());

    // None of these can be the name of a single file inside the subfolder: one is empty, one is
    // the parent folder, one contains a separator.
    for (const char *nome : {"", "..", "a/b"})
        EXPECT_THROW(pasta.createNamed(QString::fromLatin1(nome)), FolderError) << nome;
}

// What takes a name already, a file or a link, is refused and left as it was.
TEST_F(PrivateFolderTest, CreateNewOnlyRefusesATakenName)
{
    PrivateFolder pasta(m_base.path());
    const QString alvo = m_base.filePath(QStringLiteral("alvo"));
    grava(alvo, "intocado");
    // Written straight to the disk and not through pasta, so the name is taken by something the
    // object has no record of.
    grava(QDir(pasta.path()).filePath(QStringLiteral("arquivo")), "antigo");
    // The link leads out of the folder to alvo; an open that followed it would overwrite that
    // file, which the check of alvo's content would reveal.
    ASSERT_EQ(::symlink(QFile::encodeName(alvo).constData(), QFile::encodeName(QDir(pasta.path()).filePath("link")).constData()), 0);

    EXPECT_THROW(pasta.createExactly(QStringLiteral("arquivo")), FolderError);
    EXPECT_THROW(pasta.createExactly(QStringLiteral("link")), FolderError);
    EXPECT_EQ(le(QDir(pasta.path()).filePath(QStringLiteral("arquivo"))), "antigo");
    EXPECT_EQ(le(alvo), "intocado");
    EXPECT_TRUE(QFileInfo(QDir(pasta.path()).filePath(QStringLiteral("link"))).isSymLink());

    // Kept in a variable so the name is still taken when the second call asks for it; this time
    // the holder is a file the folder made itself.
    PrivateFile novo = pasta.createExactly(QStringLiteral("novo"));
    EXPECT_THROW(pasta.createExactly(QStringLiteral("novo")), FolderError);
}

// The bytes read back are the ones written, even once the name leads to another file; removing
// then leaves that other file alone.
TEST_F(PrivateFolderTest, ReadBackIsWhatWasWrittenWhateverTheNameLeadsTo)
{
    PrivateFolder pasta(m_base.path());
    PrivateFile arquivo = pasta.create(QStringLiteral("anexo"), QStringLiteral(".pdf"));
    arquivo.device().write("%PDF escrito");
    // No flush comes first: a caller may read back straight after writing.
    EXPECT_EQ(arquivo.readBack(), "%PDF escrito");
    EXPECT_TRUE(arquivo.samePathAsWritten());

    // Renaming moves the open file away from its name while the handle stays on it; grava then
    // puts a different file under the old name.
    ASSERT_TRUE(QFile::rename(arquivo.path(), arquivo.path() + QStringLiteral(".movido")));
    grava(arquivo.path(), "trocado");
    EXPECT_FALSE(arquivo.samePathAsWritten());
    EXPECT_EQ(arquivo.readBack(), "%PDF escrito");
    arquivo.remove();
    // path() still gives the original name after the rename and the removal, so this reads the
    // replacement.
    EXPECT_EQ(le(arquivo.path()), "trocado");

    PrivateFile outro = pasta.createNamed(QStringLiteral("ORDEM_COMPRA.PDF"));
    // Noted before the removal, which has to take the subfolder along with the one file in it.
    const QString sub = QFileInfo(outro.path()).path();
    outro.remove();
    EXPECT_FALSE(QFileInfo::exists(outro.path()));
    EXPECT_FALSE(QFileInfo::exists(sub));
}

// Once the folder is not the one made, for this user only, nothing more is written in it.
TEST_F(PrivateFolderTest, FolderIsRefusedOnceItIsNoLongerPrivate)
{
    // muda spoils the folder at the first path, with a second folder at hand as a link target;
    // motivo is a piece of the message the refusal must carry, so each case has to fail for its
    // own reason.
    struct Case { const char *tag; std::function<void(const QString &pasta, const QString &outra)> muda; const char *motivo; };
    // Moves the real folder aside and puts a link or a new folder under its name. The new folder
    // has mode 0700 and the same owner, so only its identity gives it away.
    const auto troca = [](const QString &pasta, const QString &pelo, bool link) {
        ASSERT_TRUE(QDir().rename(pasta, pasta + QStringLiteral(".movida")));
        if (link)
            ASSERT_EQ(::symlink(QFile::encodeName(pelo).constData(), QFile::encodeName(pasta).constData()), 0);
        else
            ASSERT_EQ(::mkdir(QFile::encodeName(pasta).constData(), 0700), 0);
    };
    // 0755 opens the folder to everyone, while 0710 adds a single group bit, which must be enough
    // for a refusal.
    const Case cases[] = {
        {"wider-mode", [](const QString &p, const QString &) { ::chmod(QFile::encodeName(p).constData(), 0755); }, "aberta a outros"},
        {"group-bit", [](const QString &p, const QString &) { ::chmod(QFile::encodeName(p).constData(), 0710); }, "aberta a outros"},
        {"replaced-by-link", [&](const QString &p, const QString &o) { troca(p, o, true); }, "não é uma pasta"},
        {"replaced-by-folder", [&](const QString &p, const QString &o) { troca(p, o, false); }, "trocada"},
        {"other-owner", [](const QString &p, const QString &) { ASSERT_EQ(::chown(QFile::encodeName(p).constData(), 65534, 65534), 0); },
         "outro usuário"},
    };
    for (const Case &c : cases) {
        if (std::string_view(c.tag) == "other-owner" && ::geteuid() != 0)
            continue;                                   // only the superuser can hand a folder to another owner
        QTemporaryDir base;
        const QString outra = base.filePath(QStringLiteral("outra"));
        // Made 0700 and owned by the same user, so a check that followed the link would find
        // nothing wrong with mode or owner.
        ASSERT_TRUE(QDir().mkdir(outra)) << c.tag;
        ::chmod(QFile::encodeName(outra).constData(), 0700);
        PrivateFolder pasta(base.path());
        c.muda(pasta.path(), outra);
        // Both ways of creating must refuse. The std::function wrappers give the two lambdas the
        // one type that the list needs.
        for (const auto &cria : {std::function([&] { pasta.create(QStringLiteral("x")); }),
                                 std::function([&] { pasta.createNamed(QStringLiteral("ORDEM_COMPRA.PDF")); })}) {
            try {
                cria();
                ADD_FAILURE() << c.tag << ": not refused";
            } catch (const FolderError &e) {
                EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.motivo))) << c.tag << ": " << e.what();
            }
        }
        EXPECT_TRUE(QDir(outra).isEmpty()) << c.tag;
    }
}

TEST_F(PrivateFolderTest, RuntimeFolderIsTheBaseOnlyWhenItIsTheUsersAlone)
{
    // qgetenv returns a null array for an unset variable and an empty one for a variable set to
    // nothing; the restore at the end relies on that difference.
    const QByteArray antes = qgetenv("XDG_RUNTIME_DIR");
    struct Case { const char *tag; mode_t modo; bool usada; };
    const Case cases[] = {{"runtime-0700-is-used", 0700, true}, {"runtime-0755-falls-back-to-temp", 0755, false}};
    for (const Case &c : cases) {
        ::chmod(QFile::encodeName(m_base.path()).constData(), c.modo);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_base.path()));
        // EXPECT and not ASSERT, so a failing case still reaches the code that restores the
        // variable.
        EXPECT_EQ(PrivateFolder::defaultBase(), c.usada ? m_base.path() : QDir::tempPath()) << c.tag;
    }
    if (antes.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", antes);
}

TEST_F(PrivateFolderTest, ProcessFolderIsRemovedAtShutDownAndMadeAgainOnNextUse)
{
    const QString primeira = files::privateFolder().path();
    PrivateFile f = files::privateFolder().create(QStringLiteral("romaneio"), QStringLiteral(".txt"));
    EXPECT_EQ(&files::privateFolder(), &files::privateFolder());
    // f is still alive here: its file goes with the folder, and its destructor runs later, when
    // nothing is left on disk.
    files::closePrivateFolder();
    EXPECT_FALSE(QFileInfo::exists(f.path()));
    EXPECT_FALSE(QFileInfo::exists(primeira));
    const QString segunda = files::privateFolder().path();
    EXPECT_NE(segunda, primeira);
    EXPECT_TRUE(QFileInfo(segunda).isDir());
    // The second folder has to be closed as well, or this test would leave it open for the ones
    // after it.
    files::closePrivateFolder();
}

} // namespace
