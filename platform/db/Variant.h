#pragma once
// Values travel through the data layer as QVariant: null (invalid or null QVariant), qint64,
// double, db::Decimal (exact), QDate/QDateTime, QString and QByteArray (BLOB).

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace db {

// Exact decimal number as stored by NUMBER(p,s) columns: an unscaled 128-bit integer and a scale.
// Money is never carried as a double through the data layer.
class Decimal
{
public:
    Decimal() = default;
    Decimal(__int128 unscaled, int scale) : m_unscaled(unscaled), m_scale(scale) {}
    static Decimal fromString(const QString &text, bool *ok = nullptr);   // "-1234.5600", "12", ".5", "1e3"
    static Decimal fromUtf8(const char *text, int length, bool *ok = nullptr); // the same, from driver text
    static Decimal fromDouble(double value, int scale);
    QString toString() const;                                            // plain, '.' as separator
    double toDouble() const;
    __int128 unscaled() const { return m_unscaled; }
    int scale() const { return m_scale; }
    Decimal rescaled(int scale) const;                                   // rounds half away from zero
    bool operator==(const Decimal &other) const;                         // numeric equality, any scale
    bool operator<(const Decimal &other) const;
    bool operator!=(const Decimal &other) const { return !(*this == other); }
private:
    __int128 m_unscaled = 0;
    int m_scale = 0;
};

inline bool isNull(const QVariant &v) { return !v.isValid() || v.isNull(); }

} // namespace db

Q_DECLARE_METATYPE(db::Decimal)
