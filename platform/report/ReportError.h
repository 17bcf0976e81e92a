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

} // namespace report
