/*
 * Lays a report out into pages of drawing primitives, in millimetres. run() opens the first page
 * and sends the main body through printBody(), which walks the rows, detects group breaks and
 * passes bands to printBand(); that one measures a band, turns the page if it does not fit, draws
 * it and then runs its sub-reports through printBody() again. These methods share the vertical
 * position m_y, the stack m_active of bodies in progress and the row range of the current page,
 * which lets startPage() repeat headers and page footers total their own rows.
 */
#include "platform/report/ReportEngine.h"

#include "platform/db/Variant.h"
#include "platform/report/Format.h"
#include "platform/report/ReportError.h"
#include "platform/report/RowSource.h"

#include <algorithm>

namespace report {

namespace {

constexpr double referenceDpi = 720.0;              // 10 dots per point
constexpr double mmPerDot = 25.4 / referenceDpi;

// Exact sum of decimal texts: an unscaled integer and its scale.
struct ExactSum
{
    __int128 unscaled = 0;
    int scale = 0;
    // Takes digits with an optional sign and point. Adding 0.25 to 1.5 raises the sum from 15 at
    // scale 1 to 150 at scale 2, then adds 25: 175, or 1.75. Binary doubles would not hold such
    // amounts exactly.
    void add(const QString &plain)
    {
        const int dot = plain.indexOf('.');
        const int s = dot < 0 ? 0 : int(plain.size() - dot - 1);
        // Text with an exponent is rewritten with six decimals first; that form has no exponent,
        // so the call goes one level deep.
        if (plain.contains('e', Qt::CaseInsensitive)) {
            add(QString::number(plain.toDouble(), 'f', 6));
            return;
        }
        QString digits = plain;
        if (dot >= 0)
            digits.remove(dot, 1);
        const bool negative = digits.startsWith('-');
        if (negative || digits.startsWith('+'))
            digits.remove(0, 1);
        __int128 v = 0;
        for (QChar c : digits)
            v = v * 10 + (c.unicode() - '0');
        if (negative)
            v = -v;
        while (scale < s) {
            unscaled *= 10;
            ++scale;
        }
        // The opposite case: the sum already has more decimals, so a 3 added at scale 2 counts as
        // 300.
        for (int i = s; i < scale; ++i)
            v *= 10;
        unscaled += v;
    }
    QString text() const
    {
        __int128 v = unscaled < 0 ? -unscaled : unscaled;
        QString digits;
        // Runs at least once, so a sum of zero gives the digit 0.
        do {
            digits.prepend(QChar('0' + int(v % 10)));
            v /= 10;
        } while (v > 0);
        // Leaves a digit in front of the point: 5 at scale 2 is padded to 005 and becomes 0.05.
        while (digits.size() <= scale)
            digits.prepend('0');
        if (scale > 0)
            digits.insert(digits.size() - scale, '.');
        return (unscaled < 0 ? QStringLiteral("-") : QString()) + digits;
    }
};

} // namespace

TextMeasure::TextMeasure() : m_reference(1, 1, QImage::Format_RGB32)
{
    m_reference.setDotsPerMeterX(qRound(referenceDpi / 0.0254));
    m_reference.setDotsPerMeterY(qRound(referenceDpi / 0.0254));
}

// Adds metrics for the fonts that joined the document since the last call. Indexes match those of
// document.fonts(), so a font has to be synced before it is measured.
void TextMeasure::sync(const Document &document)
{
    const auto &fonts = document.fonts();
    for (size_t i = m_metrics.size(); i < fonts.size(); ++i) {
        QFontMetricsF fm(toQFont(fonts[i]), &m_reference);
        Metrics m{fm, fm.ascent() * mmPerDot, fm.lineSpacing() * mmPerDot, {}};
        // A negative advance means not measured yet; width() fills it in at first use.
        m.latin1.fill(-1.f);
        m_metrics.push_back(m);
    }
}

double TextMeasure::width(int font, const QString &text)
{
    Metrics &m = m_metrics[size_t(font)];
    double width = 0;
    for (QChar c : text) {
        const ushort u = c.unicode();
        // One character beyond Latin-1 hands the whole text to Qt, which also handles surrogate
        // pairs and fallback fonts. Otherwise the width is the sum of cached advances, which keeps
        // the repeated measuring during line breaking cheap.
        if (u >= 256)
            return m.metrics.horizontalAdvance(text) * mmPerDot;
        float &advance = m.latin1[u];
        if (advance < 0)
            advance = float(m.metrics.horizontalAdvance(c) * mmPerDot);
        width += advance;
    }
    return width;
}

double TextMeasure::ascent(int font)
{
    return m_metrics[size_t(font)].ascent;
}

double TextMeasure::lineHeight(int font)
{
    return m_metrics[size_t(font)].lineHeight;
}

ReportEngine::ReportEngine(ReportLayout &report, Document &document) : m_report(report), m_document(document) {}

void ReportEngine::run()
{
    // Read once, so the date and time texts agree from the first page to the last.
    m_printTime = m_report.printTime.isValid() ? m_report.printTime : QDateTime::currentDateTime();
    m_document.title = m_report.title;
    m_document.paper = m_report.paper;
    m_document.orientation = m_report.orientation;
    m_document.pageSize = m_report.pageSize();
    // The page is opened before the body is entered, so its header is printed without rows to
    // refer to, while later page headers see the main body.
    startPage();
    printBody(m_report.body, m_report.margins.left(), true);
    // printBody() has already closed the last page of the main body; m_pageOpen keeps this call
    // from printing a second footer.
    endPage();
}

void ReportEngine::startPage()
{
    m_document.newPage();
    m_pageOpen = true;
    m_y = m_report.margins.top();
    // The footer's height is set aside here, so bands stop above it.
    m_limit = m_report.pageSize().height() - m_report.margins.bottom() - m_report.pageFooter.height;
    // the rows of the previous pages are counted there, whichever band opens this page
    m_pageFirstRow = m_pageLastRow + 1;
    BodyRun pageRun;
    BodyRun &run = m_main ? *m_main : pageRun;
    // Passing true for a page band forbids a page turn while the page is being opened, which would
    // otherwise lead back into this method.
    printBand(m_report.pageHeader, run, true);
    // bodies that go on from the previous page repeat their column titles
    for (BodyRun *active : m_active) {
        // A body that is still printing its title or column titles is not started, so a page turn
        // there does not print the titles twice.
        if (active->started)
            printBand(active->body->columnHeader, *active, true);
        // only groups whose rows go on: a group that starts the page prints its own header
        const auto &groups = active->body->groups();
        for (int g = 0; g < active->openGroups; ++g)
            if (groups[size_t(g)]->reprintHeaderOnNewPage)
                printBand(groups[size_t(g)]->header, *active, true);
    }
    // Marks where content begins below the repeated headers. m_y above this value means the page
    // already holds something, and page turns test for that.
    m_contentTop = m_y;
}

void ReportEngine::endPage()
{
    if (!m_pageOpen)
        return;
    BodyRun pageRun;
    BodyRun &run = m_main ? *m_main : pageRun;
    const double footerTop = m_report.pageSize().height() - m_report.margins.bottom() - m_report.pageFooter.height;
    m_inPageBand = true;
    // The handler runs before visible is read, so it may show or hide the footer for this page.
    if (m_report.pageFooter.beforePrint)
        m_report.pageFooter.beforePrint();
    if (m_report.pageFooter.visible)
        printBandAt(m_report.pageFooter, run, footerTop, m_report.pageFooter.height);
    m_inPageBand = false;
    m_pageOpen = false;
}

void ReportEngine::newPage()
{
    endPage();
    startPage();
}

void ReportEngine::printBody(ReportBody &body, double x, bool main)
{
    // The run lives on this stack frame while m_active and m_main point to it, so the scopes below
    // must take those pointers back on the way out, also when an exception passes through.
    BodyRun run;
    run.body = &body;
    run.source = body.source;
    run.rows = body.source ? body.source->rowCount() : 0;
    run.x = x;
    run.groupStart.assign(body.groups().size(), 0);
    // a sub-report without rows prints nothing; one without a source is a fixed section
    if (!main && run.rows == 0 && body.source)
        return;

    struct ReadScope
    {
        RowSource *source;
        explicit ReadScope(RowSource *s) : source(s) { if (source) source->beginRead(); }
        ~ReadScope() { if (source) source->endRead(); }
    } readScope(run.source);

    if (main)
        m_main = &run;
    // The stack goes from the main body to the innermost sub-report, which is the order in which
    // startPage() repeats their titles.
    m_active.push_back(&run);
    struct ActiveScope
    {
        ReportEngine *engine;
        bool main;
        ~ActiveScope()
        {
            engine->m_active.pop_back();
            if (main)
                engine->m_main = nullptr;
        }
    } activeScope{this, main};

    // Stands on the first row before the title is printed, so handlers of the bands ahead of the
    // rows already find data.
    if (run.rows > 0)
        run.source->moveTo(0);
    printBand(body.title, run);
    printBand(body.columnHeader, run);
    run.started = true;

    const auto &groups = body.groups();
    const int groupCount = int(groups.size());
    for (int row = 0; row < run.rows; ++row) {
        // The value groupCount means that no group changes; lower numbers name the outermost group
        // that does. With groups city and client, a new city gives 0, so both close and both open
        // again, while a new client gives 1.
        int breakLevel = groupCount;
        if (row == 0) {
            breakLevel = 0;
        } else {
            for (int g = 0; g < groupCount; ++g) {
                if (breakValue(*groups[size_t(g)], *run.source, row) != breakValue(*groups[size_t(g)], *run.source, row - 1)) {
                    breakLevel = g;
                    break;
                }
            }
            // Must come before the row moves on: the footers still show and total the rows of the
            // group that ends.
            printFooters(run, breakLevel);
        }
        run.row = row;
        run.source->moveTo(row);
        for (int g = breakLevel; g < groupCount; ++g) {
            run.groupStart[size_t(g)] = row;
            // While the header is printed, its own group does not count as open. If the header
            // moves to a new page, startPage() then repeats the outer headers and this one is
            // printed once.
            run.openGroups = g;
            // The first row and a page without content need no page turn; turning there would
            // leave an empty page.
            if (groups[size_t(g)]->startNewPage && row > 0 && m_y > m_contentTop)
                newPage();
            printBand(groups[size_t(g)]->header, run);
            run.openGroups = g + 1;
        }
        printBand(body.detail, run);
        // Set after the detail is printed, so when the detail moves to a new page, the footer of
        // the old page does not include this row in its totals.
        if (main)
            m_pageLastRow = row;
        // Reports every 256 rows to keep the cost low, and at the last row so the progress reaches
        // its end.
        if (main && ((row + 1) % 256 == 0 || row + 1 == run.rows))
            reportProgress(row + 1, run.rows);
    }
    // The last groups have no following row to close them, so they are closed down to the
    // outermost here.
    if (run.rows > 0)
        printFooters(run, 0);
    printBand(body.summary, run);
    // the last page's footer still sees the main rows, for its page totals
    if (main)
        endPage();
}

// Prints the footers from the innermost group out to downToLevel, the reverse of the order in
// which the headers were opened.
void ReportEngine::printFooters(BodyRun &run, int downToLevel)
{
    const auto &groups = run.body->groups();
    for (int g = int(groups.size()) - 1; g >= downToLevel; --g) {
        run.openGroups = g + 1;                         // a footer carried over keeps its header above it
        printBand(groups[size_t(g)]->footer, run);
    }
    // The closed groups must no longer repeat their headers if a later band turns the page.
    run.openGroups = downToLevel;
}

QVariant ReportEngine::breakValue(const Group &group, RowSource &source, int row)
{
    // A key function takes precedence over the field, and it gets the row as an argument because
    // the current and the previous row are compared.
    if (group.breakKey)
        return group.breakKey(source, row);
    const int column = source.columnIndex(group.breakField);
    if (column < 0)
        throw Error(QStringLiteral("Campo %1 não encontrado para a quebra do grupo.").arg(group.breakField));
    const QVariant v = source.value(row, column);
    const QString number = plainNumberText(v);
    // 1 and 1.0 belong to the same group
    return number.isEmpty() ? v : QVariant(formatNumber(QString(), number));
}

// Prints a band in the flow, moves m_y below it and then runs its sub-reports. The band itself is
// kept in one piece; its sub-reports may go on over several pages.
void ReportEngine::printBand(Band &band, BodyRun &run, bool pageBand)
{
    // Runs before visibility and height are looked at, because handlers set texts and hide bands.
    if (band.beforePrint)
        band.beforePrint();
    if (!band.visible)
        return;
    const double height = bandHeight(band, run);
    // The small tolerance keeps rounding from pushing out a band that fits exactly. A band taller
    // than the page is printed at the top of the content as it is; without the second test it
    // would turn pages for ever.
    if (!pageBand && m_y + height > m_limit + 1e-6 && m_y > m_contentTop + 1e-6)
        newPage();
    printBandAt(band, run, m_y, height);
    m_y += height;
    for (const auto &element : band.elements()) {
        if (element->kind() != Element::Kind::SubReport || !element->visible)
            continue;
        auto &sub = static_cast<SubReport &>(*element);
        if (sub.body().source && sub.body().source->rowCount() == 0 && !sub.printWhenEmpty)
            continue;
        // The sub-report begins under the finished band, shifted right by the element's left edge.
        // Its bands come back through printBand(), so sub-reports can be nested.
        printBody(sub.body(), run.x + sub.rect.left(), false);
    }
}

// Returns the designed height, or more if a stretching text needs it: a text starting 2 mm down
// with three lines of 4 mm needs 14 mm, so a band of 10 mm grows to 14. Other elements do not
// change the height.
double ReportEngine::bandHeight(Band &band, BodyRun &run)
{
    double height = band.height;
    for (const auto &element : band.elements()) {
        if (!element->visible || !element->stretch)
            continue;
        const QString text = elementText(*element, run, band);
        const int font = fontOf(*element);
        const double lineHeight = m_measure.lineHeight(font);
        int lines = 0;
        for (const QString &paragraph : text.split('\n')) {
            QString rest = paragraph;
            // The line breaking has to follow the same rules as emitText(), or the height would
            // not fit the lines drawn. An empty paragraph counts as one line.
            do {
                ++lines;
                const double w = element->rect.width();
                if (m_measure.width(font, rest) <= w)
                    break;
                int cut = rest.size();
                // At least one character stays on the line, so a box narrower than a letter still
                // lets the loop end.
                while (cut > 1 && m_measure.width(font, rest.left(cut)) > w)
                    --cut;
                // Breaks after the last space that fits, looking one character past the cut as
                // well: in "aaa bbb" with room for three letters, the space at index 3 ends the
                // line and "bbb" starts the next. Without a space the word itself is cut.
                const int space = rest.lastIndexOf(' ', cut);
                if (space > 0)
                    cut = space + 1;
                rest = rest.mid(cut);
            } while (!rest.isEmpty());
        }
        height = std::max(height, element->rect.top() + lines * lineHeight);
    }
    return height;
}

void ReportEngine::printBandAt(Band &band, BodyRun &run, double y, double height)
{
    // A run without a position of its own, as used for page bands outside the main body, starts at
    // the left margin.
    const double x = run.x ? run.x : m_report.margins.left();
    for (const auto &element : band.elements()) {
        if (!element->visible)
            continue;
        const QRectF r = element->rect;
        switch (element->kind()) {
        case Element::Kind::Label:
        case Element::Kind::DataText:
        case Element::Kind::CalcText:
            emitText(*element, elementText(*element, run, band), x, y, element->stretch);
            break;
        case Element::Kind::SystemText: {
            const auto &sys = static_cast<const SystemText &>(*element);
            // The number of pages is unknown until the layout ends, so a pattern is stored and
            // filled in when the page is output. The box and the alignment go along, because the
            // text's width depends on the numbers.
            if (sys.variable == SystemText::Variable::PageNumber || sys.variable == SystemText::Variable::PageCount
                || sys.variable == SystemText::Variable::PageOfPages) {
                Primitive p;
                p.kind = Primitive::Kind::PageText;
                p.font = quint16(fontOf(*element));
                p.color = element->color.rgba();
                p.align = element->alignment;
                p.x = float(x + r.left());
                p.y = float(y + r.top());
                p.w = float(r.width());
                p.h = float(r.height());
                p.text = !sys.format.isEmpty() ? sys.format
                         : sys.variable == SystemText::Variable::PageNumber ? QStringLiteral("%1")
                         : sys.variable == SystemText::Variable::PageCount  ? QStringLiteral("%2")
                                                                            : QStringLiteral("%1 de %2");
                m_document.add(std::move(p));
            } else {
                emitText(*element, elementText(*element, run, band), x, y, false);
            }
            break;
        }
        case Element::Kind::Image: {
            const auto &img = static_cast<const ImageElement &>(*element);
            if (img.image.isNull())
                break;
            QRectF target(x + r.left(), y + r.top(), r.width(), r.height());
            // The picture becomes as large as fits and stays at the top left: one twice as wide as
            // high takes 40 by 20 mm of a 40 by 40 mm box.
            if (img.keepAspect) {
                QSizeF size = QSizeF(img.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
                target.setSize(size);
            }
            Primitive p;
            p.kind = Primitive::Kind::Picture;
            p.x = float(target.left());
            p.y = float(target.top());
            p.w = float(target.width());
            p.h = float(target.height());
            p.picture = m_document.pictureIndex(img.image);
            m_document.add(std::move(p));
            break;
        }
        case Element::Kind::Line: {
            const auto &line = static_cast<const LineElement &>(*element);
            Primitive p;
            p.kind = Primitive::Kind::Line;
            p.color = element->color.rgba();
            p.pen = float(line.penWidth);
            p.x = float(x + r.left());
            p.y = float(y + r.top());
            // Lines are horizontal or vertical: any width makes the line horizontal and its height
            // is ignored.
            p.w = r.width() > 0 ? float(r.width()) : 0.f;
            p.h = r.width() > 0 ? 0.f : float(r.height());
            m_document.add(std::move(p));
            break;
        }
        case Element::Kind::Shape: {
            const auto &shape = static_cast<const ShapeElement &>(*element);
            Primitive p;
            p.kind = Primitive::Kind::Box;
            p.color = element->color.rgba();
            p.fill = shape.fill.rgba();
            p.pen = float(shape.penWidth);
            p.x = float(x + r.left());
            p.y = float(y + r.top());
            p.w = float(r.width());
            // A stretching shape reaches down to the bottom of the band as measured: in a band of
            // 14 mm, starting 2 mm down, it becomes 12 mm high.
            p.h = float(element->stretch ? height - r.top() : r.height());
            m_document.add(std::move(p));
            break;
        }
        // Drawn by printBand() once the band is finished, as a sub-report may turn the page.
        case Element::Kind::SubReport:
            break;
        }
    }
}

QString ReportEngine::elementText(const Element &element, BodyRun &run, Band &band)
{
    switch (element.kind()) {
    case Element::Kind::Label:
        return static_cast<const Label &>(element).text;
    case Element::Kind::DataText: {
        const auto &data = static_cast<const DataText &>(element);
        RowSource *source = data.source ? data.source : run.source;
        if (!source || source->rowCount() == 0)
            return {};
        const int column = columnOf(element, source, data.fieldName);
        // A source set on the element is read where it stands at the moment, while the body's own
        // source is read at the row being printed.
        const int row = data.source ? source->currentRow() : run.row;
        const QString mask = data.displayFormat.isEmpty() ? source->columnFormat(column) : data.displayFormat;
        return displayText(source->value(row, column), mask);
    }
    case Element::Kind::CalcText:
        return aggregateText(static_cast<const CalcText &>(element), run, band);
    case Element::Kind::SystemText: {
        const auto &sys = static_cast<const SystemText &>(element);
        QString mask = sys.format;
        if (mask.isEmpty())
            mask = sys.variable == SystemText::Variable::PrintDate   ? QStringLiteral("dd/mm/yyyy")
                   : sys.variable == SystemText::Variable::PrintTime ? QStringLiteral("hh:nn")
                                                                     : QStringLiteral("dd/mm/yyyy hh:nn");
        return formatDateTime(mask, m_printTime);
    }
    default:
        return {};
    }
}

// Computes a total by reading the rows again from the source when the band is printed, without
// moving the source's current row. The kind of band decides the range: a group, the page, or the
// whole body for the others.
QString ReportEngine::aggregateText(const CalcText &calc, BodyRun &run, Band &band)
{
    RowSource *source = run.source;
    // Without rows a count shows 0 and the other totals stay blank.
    if (!source || run.rows == 0)
        return calc.aggregate == CalcText::Aggregate::Count ? QStringLiteral("0") : QString();
    int first = 0, last = run.rows - 1;
    if (band.type() == Band::Type::GroupFooter || band.type() == Band::Type::GroupHeader) {
        const auto &groups = run.body->groups();
        for (size_t g = 0; g < groups.size(); ++g) {
            if (&groups[g]->footer == &band || &groups[g]->header == &band) {
                // For a footer the range runs from the group's first row to the row last printed.
                // printFooters() is called before run.row moves on, so that row still belongs to
                // the group.
                first = run.groupStart[g];
                last = run.row;
                if (&groups[g]->header == &band) {
                    // a header total covers the whole group ahead
                    last = first;
                    while (last + 1 < run.rows && breakValue(*groups[g], *source, last + 1) == breakValue(*groups[g], *source, first))
                        ++last;
                }
            }
        }
    } else if (band.type() == Band::Type::PageFooter) {
        // If no main row was printed on the page, the last row lies before the first and the loop
        // below does nothing.
        first = m_pageFirstRow;
        last = m_pageLastRow;
    }
    const int column = calc.fieldName.isEmpty() ? -1 : columnOf(calc, source, calc.fieldName);
    ExactSum sum;
    int count = 0;
    double minimum = 0, maximum = 0;
    QVariant minValue, maxValue;
    for (int row = first; row <= last; ++row) {
        // Without a field the rows themselves are counted.
        if (column < 0) {
            ++count;
            continue;
        }
        const QVariant v = source->value(row, column);
        // Nulls enter neither the sum nor the count: 10, null and 20 give a count of 2 and an
        // average of 15.
        if (db::isNull(v))
            continue;
        ++count;
        const QString number = plainNumberText(v);
        if (calc.aggregate == CalcText::Aggregate::Sum || calc.aggregate == CalcText::Aggregate::Average) {
            if (!number.isEmpty())
                sum.add(number);
        } else if (calc.aggregate == CalcText::Aggregate::Minimum || calc.aggregate == CalcText::Aggregate::Maximum) {
            const double d = number.isEmpty() ? 0 : number.toDouble();
            // The first value that is not null sets both limits, so the zeros they start with do
            // not take part. The comparison uses numbers, but the original value is kept for
            // display with its mask.
            if (count == 1 || d < minimum) { minimum = d; minValue = v; }
            if (count == 1 || d > maximum) { maximum = d; maxValue = v; }
        }
    }
    const QString mask = calc.displayFormat.isEmpty() && column >= 0 ? source->columnFormat(column) : calc.displayFormat;
    switch (calc.aggregate) {
    case CalcText::Aggregate::Count:
        return QString::number(count);
    case CalcText::Aggregate::Sum:
        return formatNumber(mask, sum.text());
    case CalcText::Aggregate::Average:
        return count ? formatNumber(mask, sum.text().toDouble() / count) : QString();
    case CalcText::Aggregate::Minimum:
        return displayText(minValue, mask);
    case CalcText::Aggregate::Maximum:
        return displayText(maxValue, mask);
    }
    return {};
}

// Turns a text into one primitive per line, placed by its baseline. Without word wrap or
// stretching it is a single line.
void ReportEngine::emitText(const Element &element, const QString &text, double x, double y, bool stretch)
{
    if (text.isEmpty())
        return;
    const int font = fontOf(element);
    const QRectF r = element.rect;
    const double ascent = m_measure.ascent(font);
    auto place = [&](const QString &line, double top) {
        QString shown = line;
        double width = m_measure.width(font, shown);
        if (width > r.width() + 1e-6) {
            // a text longer than its box is cut at the box, as the designs expect
            int lo = 0, hi = shown.size();
            // Binary search for the longest beginning that fits. Rounding mid up matters: with lo
            // 3 and hi 4 it tries 4, whereas rounding down would try 3 for ever.
            while (lo < hi) {
                const int mid = (lo + hi + 1) / 2;
                if (m_measure.width(font, shown.left(mid)) <= r.width())
                    lo = mid;
                else
                    hi = mid - 1;
            }
            shown.truncate(lo);
            width = m_measure.width(font, shown);
            if (shown.isEmpty())
                return;
        }
        double left = x + r.left();
        if (element.alignment == HAlign::Right)
            left += r.width() - width;
        else if (element.alignment == HAlign::Center)
            left += (r.width() - width) / 2;
        Primitive p;
        p.kind = Primitive::Kind::Text;
        p.font = quint16(font);
        p.color = element.color.rgba();
        p.x = float(left);
        p.y = float(top + ascent);
        p.h = float(ascent);
        p.text = shown;
        m_document.add(std::move(p));
    };
    if (!element.wordWrap && !stretch) {
        place(text, y + r.top());
        return;
    }
    const double lineHeight = m_measure.lineHeight(font);
    double top = y + r.top();
    // A stretching text has no lower edge, because bandHeight() has already made room for its
    // lines.
    const double bottom = stretch ? 1e9 : y + r.bottom();
    for (const QString &paragraph : text.split('\n')) {
        QString rest = paragraph;
        do {
            // Stops at the first line that would cross the box, though the first one is drawn even
            // in a box lower than a line.
            if (top + lineHeight > bottom + 1e-6 && top > y + r.top())
                return;
            int cut = rest.size();
            if (m_measure.width(font, rest) > r.width()) {
                while (cut > 1 && m_measure.width(font, rest.left(cut)) > r.width())
                    --cut;
                const int space = rest.lastIndexOf(' ', cut);
                if (space > 0)
                    cut = space + 1;
            }
            // Trimming removes the space the line was broken at, which would otherwise shift
            // right-aligned and centred lines.
            place(rest.left(cut).trimmed(), top);
            rest = rest.mid(cut);
            top += lineHeight;
        } while (!rest.isEmpty());
    }
}

int ReportEngine::fontOf(const Element &element)
{
    auto it = m_fontCache.find(&element);
    // The cached index is checked against the element's present font, since a handler may change
    // it between two bands.
    if (it != m_fontCache.end() && m_document.fonts()[size_t(it->second)] == element.font)
        return it->second;
    const int index = m_document.fontIndex(element.font);
    // A font new to the document needs its metrics before the caller measures with the index
    // returned.
    m_measure.sync(m_document);
    m_fontCache[&element] = index;
    return index;
}

int ReportEngine::columnOf(const Element &element, RowSource *source, const QString &field)
{
    auto it = m_columnCache.find(&element);
    // The column is looked up again when the element is used with another source, as the same
    // field may stand elsewhere there.
    if (it != m_columnCache.end() && it->second.first == source)
        return it->second.second;
    const int column = source->columnIndex(field);
    if (column < 0)
        throw Error(QStringLiteral("Campo %1 não encontrado no relatório (%2).").arg(field, element.name));
    m_columnCache[&element] = {source, column};
    return column;
}

void ReportEngine::reportProgress(int done, int total)
{
    if (m_report.progress)
        m_report.progress(done, total);
}

} // namespace report
