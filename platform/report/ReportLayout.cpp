/*
 * Works out the page geometry in millimetres and looks elements up by name.
 */
#include "platform/report/ReportLayout.h"

namespace report {

ReportLayout::ReportLayout() = default;
ReportLayout::~ReportLayout() = default;

QSizeF ReportLayout::pageSize() const
{
    const QSizeF size = QPageSize(paper).size(QPageSize::Millimeter);
    // Landscape swaps the sides: A4 becomes 297 x 210, leaving 277 between margins of 10.
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

double ReportLayout::bandWidth() const
{
    return pageSize().width() - margins.left() - margins.right();
}

Element *ReportLayout::find(const QString &name) const
{
    if (Element *e = pageHeader.find(name))
        return e;
    if (Element *e = pageFooter.find(name))
        return e;
    // The body comes last, so a header or footer element wins over its namesake there.
    return body.find(name);
}

} // namespace report
