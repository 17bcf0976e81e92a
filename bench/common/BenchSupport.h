#pragma once
// The yardstick of every benchmark: the same statement fetched through bare ODBC (prepared,
// parameters bound, columns bound in arrays of 1,000 rows), the median of interleaved runs, and
// a verdict line that ./run bench gathers into its table.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace bench {

// Rows fetched by the raw statement; the statement's :NAME parameters take their values from
// params by name (integers, dates and texts).
qint64 rawFetch(void *connection, const QString &sql, const QVariantMap &params = {});

double median(std::vector<double> values);

// The tables the planting statements ("INSERT INTO <table> ...") filled, each once, for an
// ANALYZE TABLE after planting: the server plans the measured statements on the planted sizes,
// not on statistics of the empty demo tables.
QStringList plantedTables(const std::vector<QString> &statements);
QString analyzeStatement(const QStringList &tables);

// The size argument (argv[1]), a multiple of the benchmark's default size; 1 when missing.
int scale(int argc, char **argv);

// Prints "RESULT what ours baseline ratio target met" and returns the exit status: 0 when
// ours / baseline is at most target, 1 otherwise.
int verdict(const QString &what, double ours, double baseline, double target, const QString &unit = QStringLiteral("ms"));

} // namespace bench
