/*
 * Fills bands with elements and finds them again by name. The add helpers go through Band::add,
 * which leaves the element owned by the band and returns a plain pointer for further settings.
 * Lookup goes from a body to its bands and groups, and from a band into the bodies of its
 * sub-reports, giving nullptr when nothing matches.
 */
#include "platform/report/Band.h"

#include <algorithm>

namespace report {

// Defined here, as is the destructor, because ReportBody is still incomplete where the header
// declares SubReport.
SubReport::SubReport() : Element(Kind::SubReport), m_body(std::make_unique<ReportBody>()) {}
SubReport::~SubReport() = default;

Label *Band::addLabel(const QString &name, const QRectF &rect, const QString &text, HAlign align, bool bold)
{
    auto *label = add<Label>(name, rect);
    label->text = text;
    label->alignment = align;
    label->font.bold = bold;
    return label;
}

DataText *Band::addData(const QString &name, const QRectF &rect, const QString &field, const QString &format,
                        HAlign align)
{
    auto *text = add<DataText>(name, rect);
    text->fieldName = field;
    text->displayFormat = format;
    text->alignment = align;
    return text;
}

CalcText *Band::addCalc(const QString &name, const QRectF &rect, const QString &field, const QString &format,
                        CalcText::Aggregate aggregate)
{
    auto *calc = add<CalcText>(name, rect);
    calc->fieldName = field;
    calc->displayFormat = format;
    calc->aggregate = aggregate;
    // Totals have no alignment argument; a caller wanting another one changes it on the returned
    // element.
    calc->alignment = HAlign::Right;
    return calc;
}

SystemText *Band::addSystem(const QString &name, const QRectF &rect, SystemText::Variable variable,
                            const QString &format, HAlign align)
{
    auto *text = add<SystemText>(name, rect);
    text->variable = variable;
    text->format = format;
    text->alignment = align;
    return text;
}

LineElement *Band::addLine(const QString &name, const QRectF &rect)
{
    return add<LineElement>(name, rect);
}

void Band::remove(Element *element)
{
    // Destroys the element, so pointers to it dangle afterwards. One that is not directly in this
    // band, such as an element inside a sub-report, is left alone.
    std::erase_if(m_elements, [element](const auto &e) { return e.get() == element; });
}

Element *Band::find(const QString &name) const
{
    // The first match wins, ignoring case. A sub-report is searched right after its own name is
    // compared, before the elements that follow it.
    for (const auto &e : m_elements) {
        if (e->name.compare(name, Qt::CaseInsensitive) == 0)
            return e.get();
        if (e->kind() == Element::Kind::SubReport)
            if (Element *inner = static_cast<SubReport *>(e.get())->body().find(name))
                return inner;
    }
    return nullptr;
}

double Band::rightmostEdge() const
{
    // Hidden elements count too, and a sub-report counts by its own rectangle, not its contents.
    // An empty band gives 0.
    double edge = 0;
    for (const auto &e : m_elements)
        edge = std::max(edge, e->rect.right());
    return edge;
}

Group &ReportBody::addGroup(const QString &breakField)
{
    // Groups are held by pointer, so the returned reference stays valid when more groups are
    // added.
    m_groups.push_back(std::make_unique<Group>());
    m_groups.back()->breakField = breakField;
    return *m_groups.back();
}

Element *ReportBody::find(const QString &name) const
{
    for (const Band *band : {&title, &columnHeader, &detail, &summary})
        if (Element *e = band->find(name))
            return e;
    for (const auto &g : m_groups) {
        if (Element *e = g->header.find(name))
            return e;
        if (Element *e = g->footer.find(name))
            return e;
    }
    return nullptr;
}

} // namespace report
