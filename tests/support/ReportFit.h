#pragma once
// Texts of a page report's design that are wider than the room their element gives them: every
// fixed caption (column titles, labels) of every band, group and sub-report, measured in the
// element's own font as the page layout measures it. Header only: link platform_report.

#include "platform/report/Band.h"
#include "platform/report/Document.h"
#include "platform/report/ReportLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QStringList>

namespace testsupport {

inline void cutLabels(report::Band &b, QStringList &out);

inline void cutLabels(report::ReportBody &body, QStringList &out)
{
    for (report::Band *b : {&body.title, &body.columnHeader, &body.detail, &body.summary})
        cutLabels(*b, out);
    for (const auto &g : body.groups()) {
        cutLabels(g->header, out);
        cutLabels(g->footer, out);
    }
}

inline void cutLabels(report::Band &b, QStringList &out)
{
    constexpr double dpi = 1200;                            // fine enough that rounding does not count
    QImage reference(1, 1, QImage::Format_RGB32);
    reference.setDotsPerMeterX(qRound(dpi / 0.0254));
    reference.setDotsPerMeterY(qRound(dpi / 0.0254));
    for (const auto &e : b.elements()) {
        if (e->kind() == report::Element::Kind::SubReport) {
            cutLabels(static_cast<report::SubReport *>(e.get())->body(), out);
            continue;
        }
        if (e->kind() != report::Element::Kind::Label || e->wordWrap || !e->visible)
            continue;
        const QString text = static_cast<const report::Label *>(e.get())->text;
        const double needs = QFontMetricsF(report::toQFont(e->font), &reference).horizontalAdvance(text) / dpi * 25.4;
        if (needs > e->rect.width())
            out << QStringLiteral("%1 \"%2\" needs %3 mm, has %4").arg(e->name, text).arg(needs, 0, 'f', 1).arg(e->rect.width(), 0, 'f', 1);
    }
}

inline QStringList cutLabels(report::ReportLayout &layout)
{
    QStringList out;
    cutLabels(layout.pageHeader, out);
    cutLabels(layout.pageFooter, out);
    cutLabels(layout.body, out);
    return out;
}

} // namespace testsupport
