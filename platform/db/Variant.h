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
    // Exact: a value with a fraction, or outside the range of T, gives false in *ok and 0, never a
    // cut or rounded number. Registered as the QVariant conversions to every integer type.
    template <typename T>
    T toIntegral(bool *ok = nullptr) const;
    // An integral value: non-zero is true; a value with a fraction gives false in *ok.
    bool toBool(bool *ok = nullptr) const;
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

// A value read from the database as a whole number, for callers that need the number itself:
// Null is 0; a decimal with a fraction, a value outside qint64 or a text that is not a whole
// number throws db::Error naming `what`, where QVariant::toLongLong() would give 0.
qint64 toInteger(const QVariant &value, const QString &what = QString());

// Whether a decimal and another number hold the same value (66.00 and 66 do), which QVariant's
// own comparison never finds across types. False when either is not a number or neither is a
// decimal.
bool sameDecimalNumber(const QVariant &a, const QVariant &b);

} // namespace db

Q_DECLARE_METATYPE(db::Decimal)
