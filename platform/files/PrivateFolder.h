#pragma once
// The one place the libraries write files: a folder of this process that only its user can enter
// (mode 0700, under the user's runtime folder or else the temporary folder), files made in it
// under names nobody can guess, created new or not at all, never through a link, and read back
// from the handle they were written through. The folder goes away with its files at library
// shut-down or when the process ends.
//
// A file the user names in a save dialog is the user's choice and does not come here.

#include <QFile>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <sys/types.h>

namespace files {

class FolderError : public std::runtime_error
{
public:
    explicit FolderError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// A file just created in the private folder, open for reading and writing. Moving it keeps the
// handle; the file stays on disk when this object goes unless remove() was called.
class PrivateFile
{
public:
    PrivateFile(PrivateFile &&) noexcept;
    PrivateFile &operator=(PrivateFile &&) noexcept;
    ~PrivateFile();

    QString path() const { return m_path; }
    QString fileName() const;
    // Where to write; open as long as this object lives.
    QFile &device() { return *m_file; }
    // Writes everything to disk (a failed write throws).
    void flush();
    // Exactly the bytes written through device(): read from the same open handle, whatever the
    // name points to meanwhile.
    QByteArray readBack();
    // Answers whether path() still names the file that was written (same device and inode).
    bool samePathAsWritten() const;
    // Deletes the file, only when its name still leads to it; closes the handle.
    void remove();

private:
    friend class PrivateFolder;
    // Takes over both descriptors; parent (owned too) and subfolder name the generated subfolder
    // to remove with the file, when it has one.
    PrivateFile(int folder, int descriptor, const QString &path, const QString &name, int parent = -1,
                const QString &subfolder = {});

    std::unique_ptr<QFile> m_file;
    QString m_path;
    QString m_name;            // inside its folder
    int m_folder = -1;         // descriptor of the folder holding it (owned)
    int m_parent = -1;         // descriptor of the private folder when m_folder is a generated subfolder (owned)
    QString m_subfolder;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

class PrivateFolder
{
public:
    // Makes a new folder of generated name under base (which must exist): mode 0700, checked to
    // be a real folder of this user. Throws FolderError when it cannot be made safely.
    explicit PrivateFolder(const QString &base);
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;
    // Removes the folder with everything in it.
    ~PrivateFolder();

    QString path() const { return m_path; }

    // A new file named stem, '_', a generated part and suffix (OrdemCompraGado_12_<generated>.pdf).
    PrivateFile create(const QString &stem, const QString &suffix = {});
    // A new file under exactly the given name, alone in a new subfolder of generated name: for
    // files whose name someone reads (an e-mail attachment).
    PrivateFile createNamed(const QString &name);
    // A new file of exactly that name in the folder itself; throws FolderError when the name is
    // taken, whatever takes it (a file, a link).
    PrivateFile createExactly(const QString &name);

    // The user's runtime folder when it is a real folder of this user with mode 0700, else the
    // temporary folder.
    static QString defaultBase();

private:
    // The folder is still the one made, a real folder of this user with mode 0700.
    void check() const;
    static QString generated();
    // None when the name is taken.
    std::optional<PrivateFile> criaNaPasta(const QString &nome);

    QString m_path;
    int m_descriptor = -1;
};

// The process's folder, made on first use under PrivateFolder::defaultBase().
PrivateFolder &privateFolder();
// Removes the process's folder with its files (library shut-down); the next use makes a new one.
void closePrivateFolder();

} // namespace files
