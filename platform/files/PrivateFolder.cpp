/*
 * Keeps one owner-only folder for the process and creates new files inside it. The folder and each
 * file are held by open descriptors, and names are looked up relative to those, so a write goes to
 * the file that was opened whatever its path names later. Each creation runs check() first, opens
 * the file exclusively and gives the PrivateFile its own duplicate of the folder descriptor. What
 * no remove() deleted is cleared by the folder's destructor. The shared folder is made and dropped
 * under one mutex.
 */
#include "platform/files/PrivateFolder.h"

#include <QDir>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

constexpr int kTentativas = 16;   // generated names that may already exist before giving up

QString motivo(int erro)
{
    return QString::fromLocal8Bit(std::strerror(erro));
}

[[noreturn]] void falha(const QString &texto, int erro)
{
    throw FolderError(texto + QStringLiteral(": ") + motivo(erro));
}

// Sets the caller's variable to -1, so a second call does nothing. The destructor after remove()
// relies on this, as the old number may by then belong to another open file.
void fecha(int &descriptor)
{
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
}

// A name inside one folder: no path of its own.
void exigeNomeSimples(const QString &nome)
{
    if (nome.isEmpty() || nome.contains(QLatin1Char('/')) || nome.contains(QChar(0)) || nome == QLatin1String(".")
        || nome == QLatin1String(".."))
        throw FolderError(QStringLiteral("Nome de arquivo inválido para a pasta privada: \"%1\".").arg(nome));
}

// Everything below the open folder, without following a link (a link is removed, not its target).
void esvazia(int pasta)
{
    // fdopendir() takes over its descriptor and closedir() closes it, so a duplicate is used while
    // pasta stays open for the calls below. Duplicates share one read position, hence the rewind.
    const int copia = ::dup(pasta);
    // Failures are passed over, as this runs from a destructor that must not throw. Whatever stays
    // behind makes the later rmdir() fail, and the folder remains.
    if (copia < 0)
        return;
    DIR *dir = ::fdopendir(copia);
    if (!dir) {
        ::close(copia);
        return;
    }
    ::rewinddir(dir);
    while (const dirent *e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        struct stat st{};
        if (::fstatat(pasta, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            // If the entry has become a link since fstatat(), O_NOFOLLOW makes the open fail
            // instead of descending into the link's target.
            int sub = ::openat(pasta, e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0) {
                esvazia(sub);
                fecha(sub);
            }
            ::unlinkat(pasta, e->d_name, AT_REMOVEDIR);
        } else {
            ::unlinkat(pasta, e->d_name, 0);
        }
    }
    ::closedir(dir);
}

// Creates the name new in the open folder: an existing name, be it a file or a link, is refused.
int abreNovo(int pasta, const QString &nome)
{
    // O_EXCL makes the test and the creation one step. On failure the result is -1 and errno is
    // read by the callers, with EEXIST meaning the name is taken.
    return ::openat(pasta, QFile::encodeName(nome).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    S_IRUSR | S_IWUSR);
}

bool mesmoArquivo(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::mutex g_mutex;
std::unique_ptr<PrivateFolder> g_pasta;

} // namespace

PrivateFile::PrivateFile(int folder, int descriptor, const QString &path, const QString &name, int parent,
                         const QString &subfolder)
    : m_file(std::make_unique<QFile>()), m_path(path), m_name(name), m_folder(folder), m_parent(parent), m_subfolder(subfolder)
{
    // The identity comes from the open descriptor, not the path, so a name swapped since creation
    // is not mistaken for this file.
    struct stat st{};
    if (::fstat(descriptor, &st) == 0) {
        m_device = st.st_dev;
        m_inode = st.st_ino;
    }
    // On success QFile closes the descriptor. On failure the constructor throws and the destructor
    // does not run, so all the descriptors have to be closed here.
    if (!m_file->open(descriptor, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        fecha(m_folder);
        fecha(m_parent);
        throw FolderError(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(path, m_file->errorString()));
    }
}

PrivateFile::PrivateFile(PrivateFile &&other) noexcept
    : m_file(std::move(other.m_file)), m_path(std::move(other.m_path)), m_name(std::move(other.m_name)),
      m_folder(std::exchange(other.m_folder, -1)), m_parent(std::exchange(other.m_parent, -1)),
      m_subfolder(std::move(other.m_subfolder)), m_device(other.m_device), m_inode(other.m_inode)
{
}

PrivateFile &PrivateFile::operator=(PrivateFile &&other) noexcept
{
    // The handles held so far are closed before the others are taken over, or they would leak.
    // Without the self test, assigning an object to itself would close its own file.
    if (this != &other) {
        m_file.reset();
        fecha(m_folder);
        fecha(m_parent);
        m_file = std::move(other.m_file);
        m_path = std::move(other.m_path);
        m_name = std::move(other.m_name);
        m_folder = std::exchange(other.m_folder, -1);
        m_parent = std::exchange(other.m_parent, -1);
        m_subfolder = std::move(other.m_subfolder);
        m_device = other.m_device;
        m_inode = other.m_inode;
    }
    return *this;
}

PrivateFile::~PrivateFile()
{
    m_file.reset();
    fecha(m_folder);
    fecha(m_parent);
}

QString PrivateFile::fileName() const
{
    return m_name;
}

void PrivateFile::flush()
{
    if (!m_file || !m_file->isOpen())
        throw FolderError(QStringLiteral("O arquivo %1 já foi fechado.").arg(m_path));
    if (!m_file->flush())
        throw FolderError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(m_path, m_file->errorString()));
}

QByteArray PrivateFile::readBack()
{
    // Flushing first reports a failed write before anything is read. readAll() leaves the position
    // at the end, so a later write through device() appends.
    flush();
    if (!m_file->seek(0))
        throw FolderError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(m_path, m_file->errorString()));
    return m_file->readAll();
}

bool PrivateFile::samePathAsWritten() const
{
    // The name is looked up in the held folder, not along m_path, and a link is not followed.
    // After remove() the answer is false, because m_folder is -1.
    struct stat st{};
    return m_folder >= 0 && ::fstatat(m_folder, QFile::encodeName(m_name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISREG(st.st_mode) && st.st_dev == m_device && st.st_ino == m_inode;
}

void PrivateFile::remove()
{
    if (m_file)
        m_file->close();
    // Both deletions are relative to the folder descriptors, so these are closed last. The file
    // goes first because a subfolder can only be removed once empty. If the name now leads to
    // something else, that is left alone and the subfolder stays with it.
    if (samePathAsWritten())
        ::unlinkat(m_folder, QFile::encodeName(m_name).constData(), 0);
    if (m_parent >= 0 && !m_subfolder.isEmpty())
        ::unlinkat(m_parent, QFile::encodeName(m_subfolder).constData(), AT_REMOVEDIR);   // only when left empty
    fecha(m_folder);
    fecha(m_parent);
}

PrivateFolder::PrivateFolder(const QString &base)
{
    // mkdtemp() replaces the six X in place, so afterwards modelo holds the path of the folder
    // really made.
    QByteArray modelo = QFile::encodeName(QDir(base).filePath(QStringLiteral("brelvex-XXXXXX")));
    if (!::mkdtemp(modelo.data()))
        falha(QStringLiteral("Não foi possível criar a pasta privada em %1").arg(base), errno);
    m_path = QFile::decodeName(modelo);
    m_descriptor = ::open(modelo.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_descriptor < 0) {
        const int erro = errno;
        falha(QStringLiteral("Não foi possível abrir a pasta privada %1").arg(m_path), erro);
    }
    // the umask may have taken bits from the owner; no one else gets any
    ::fchmod(m_descriptor, S_IRWXU);
    try {
        check();
    } catch (...) {
        fecha(m_descriptor);
        throw;
    }
}

PrivateFolder::~PrivateFolder()
{
    if (m_descriptor < 0)
        return;
    // Emptying goes through the descriptor, so the files are deleted even when the folder has been
    // renamed meanwhile.
    esvazia(m_descriptor);
    struct stat aberta{}, nome{};
    // the name is only removed while it still leads to our folder
    if (::fstat(m_descriptor, &aberta) == 0 && ::lstat(QFile::encodeName(m_path).constData(), &nome) == 0
        && S_ISDIR(nome.st_mode) && mesmoArquivo(aberta, nome))
        ::rmdir(QFile::encodeName(m_path).constData());
    fecha(m_descriptor);
}

void PrivateFolder::check() const
{
    // fstat() describes the folder held open, lstat() whatever the path names now. A link put in
    // its place is seen as a link.
    struct stat aberta{}, nome{};
    if (::fstat(m_descriptor, &aberta) != 0)
        falha(QStringLiteral("Não foi possível verificar a pasta privada %1").arg(m_path), errno);
    if (::lstat(QFile::encodeName(m_path).constData(), &nome) != 0)
        falha(QStringLiteral("A pasta privada %1 não existe mais").arg(m_path), errno);
    if (!S_ISDIR(nome.st_mode) || !S_ISDIR(aberta.st_mode))
        throw FolderError(QStringLiteral("A pasta privada %1 não é uma pasta (é um link ou um arquivo): nada foi gravado.").arg(m_path));
    if (!mesmoArquivo(aberta, nome))
        throw FolderError(QStringLiteral("A pasta privada %1 foi trocada por outra: nada foi gravado.").arg(m_path));
    if (aberta.st_uid != ::geteuid())
        throw FolderError(QStringLiteral("A pasta privada %1 pertence a outro usuário: nada foi gravado.").arg(m_path));
    // The mask takes in setuid, setgid and sticky, so nothing but exactly 0700 passes. A mode of
    // 0750 is refused and shown as 0750, padded to four octal digits.
    if ((aberta.st_mode & 07777) != S_IRWXU)
        throw FolderError(QStringLiteral("A pasta privada %1 está aberta a outros usuários (modo %2): nada foi gravado.")
                              .arg(m_path)
                              .arg(aberta.st_mode & 07777, 4, 8, QLatin1Char('0')));
}

QString PrivateFolder::generated()
{
    // 64 random bits become 16 hex digits, padded on the left: 255 gives 00000000000000ff.
    return QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, QLatin1Char('0'));
}

PrivateFile PrivateFolder::create(const QString &stem, const QString &suffix)
{
    for (int i = 0; i < kTentativas; ++i) {
        std::optional<PrivateFile> arquivo = criaNaPasta(stem + QLatin1Char('_') + generated() + suffix);
        if (arquivo)
            return std::move(*arquivo);
    }
    throw FolderError(QStringLiteral("Não foi possível gerar um nome novo na pasta privada %1.").arg(m_path));
}

PrivateFile PrivateFolder::createExactly(const QString &name)
{
    std::optional<PrivateFile> arquivo = criaNaPasta(name);
    if (!arquivo)
        throw FolderError(QStringLiteral("O arquivo %1 já existe na pasta privada: nada foi gravado.").arg(name));
    return std::move(*arquivo);
}

std::optional<PrivateFile> PrivateFolder::criaNaPasta(const QString &nome)
{
    exigeNomeSimples(nome);
    check();
    const int fd = abreNovo(m_descriptor, nome);
    if (fd < 0 && errno == EEXIST)
        return std::nullopt;
    if (fd < 0)
        falha(QStringLiteral("Não foi possível criar o arquivo %1 na pasta privada").arg(nome), errno);
    // With its own folder descriptor the file can still check and delete its name after this
    // object has closed its own. A plain dup() would lose the close-on-exec flag.
    const int pasta = ::fcntl(m_descriptor, F_DUPFD_CLOEXEC, 0);
    if (pasta < 0) {
        // Saved first, since close() and unlinkat() may overwrite errno.
        const int erro = errno;
        ::close(fd);
        ::unlinkat(m_descriptor, QFile::encodeName(nome).constData(), 0);
        falha(QStringLiteral("Não foi possível criar o arquivo %1 na pasta privada").arg(nome), erro);
    }
    return PrivateFile(pasta, fd, QDir(m_path).filePath(nome), nome);
}

PrivateFile PrivateFolder::createNamed(const QString &name)
{
    exigeNomeSimples(name);
    check();
    for (int i = 0; i < kTentativas; ++i) {
        const QString sub = generated();
        const QByteArray subNome = QFile::encodeName(sub);
        if (::mkdirat(m_descriptor, subNome.constData(), S_IRWXU) != 0) {
            // Only the generated name can collide here; inside a new subfolder the given name is
            // free.
            if (errno == EEXIST)
                continue;
            falha(QStringLiteral("Não foi possível criar uma pasta na pasta privada %1").arg(m_path), errno);
        }
        int pasta = ::openat(m_descriptor, subNome.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // Each step runs only if the one before succeeded and otherwise gives -1 without a call.
        // So fd < 0 covers all of them, and errno still belongs to the one that failed.
        int pai = pasta >= 0 ? ::fcntl(m_descriptor, F_DUPFD_CLOEXEC, 0) : -1;
        const int fd = pai >= 0 ? abreNovo(pasta, name) : -1;
        if (fd < 0) {
            const int erro = errno;
            fecha(pasta);
            fecha(pai);
            ::unlinkat(m_descriptor, subNome.constData(), AT_REMOVEDIR);
            falha(QStringLiteral("Não foi possível criar o arquivo %1 na pasta privada").arg(name), erro);
        }
        return PrivateFile(pasta, fd, QDir(m_path).filePath(sub + QLatin1Char('/') + name), name, pai, sub);
    }
    throw FolderError(QStringLiteral("Não foi possível gerar um nome novo na pasta privada %1.").arg(m_path));
}

QString PrivateFolder::defaultBase()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat st{};
    if (!runtime.isEmpty() && ::lstat(runtime.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
        && (st.st_mode & 0777) == S_IRWXU)
        return QFile::decodeName(runtime);
    return QDir::tempPath();
}

PrivateFolder &privateFolder()
{
    const std::lock_guard lock(g_mutex);
    // If the constructor throws, g_pasta stays empty and the next call tries again. The returned
    // reference outlives the lock and dangles after closePrivateFolder(), so callers must not keep
    // it past that.
    if (!g_pasta)
        g_pasta = std::make_unique<PrivateFolder>(PrivateFolder::defaultBase());
    return *g_pasta;
}

void closePrivateFolder()
{
    const std::lock_guard lock(g_mutex);
    g_pasta.reset();
}

} // namespace files
