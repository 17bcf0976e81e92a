#pragma once
#include <QString>
#include <stdexcept>

namespace report {

// A report that cannot be produced or written (a missing column, a file that cannot be written).
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The refusal of an output that cannot be written; `where` names the file (or "PDF").
inline Error unwritable(const QString &where)
{
    return Error(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(where));
}

} // namespace report
