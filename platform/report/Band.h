#pragma once
// The printable pieces of a page report: elements placed in bands, bands in a report body.
// Positions and sizes are in mm, relative to the band's top left corner at the page's left margin.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace report {

class RowSource;
class ReportBody;

struct FontSpec
{
    QString family = QStringLiteral("DejaVu Sans");
    double pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec &o) const = default;
};

enum class HAlign { Left, Center, Right };

class Element
{
public:
    enum class Kind { Label, DataText, SystemText, CalcText, Image, Line, Shape, SubReport };
    explicit Element(Kind kind) : m_kind(kind) {}
    virtual ~Element() = default;
    Element(const Element &) = delete;
    Element &operator=(const Element &) = delete;
    Kind kind() const { return m_kind; }

    QString name;
    QRectF rect;                  // in mm
    bool visible = true;
    FontSpec font;
    HAlign alignment = HAlign::Left;
    QColor color = Qt::black;
    bool wordWrap = false;        // text broken into lines inside the rectangle
    bool stretch = false;         // the band grows to the text's wrapped height (a memo)
    int tag = 0;                  // free for the report's handlers (a logo marks itself loaded)

private:
    Kind m_kind;
};

class Label final : public Element
{
public:
    Label() : Element(Kind::Label) {}
    QString text;
};

// The value of a column of the band's rows (or of the given source's current row).
class DataText final : public Element
{
public:
    DataText() : Element(Kind::DataText) {}
    QString fieldName;
    QString displayFormat;        // empty: the column's own format
    RowSource *source = nullptr;  // nullptr: the rows of the body that prints the band
};

// Page number, page count and print time. `format` holds %1 (and %2 for the page count).
class SystemText final : public Element
{
public:
    enum class Variable { PageNumber, PageCount, PageOfPages, PrintDate, PrintDateTime, PrintTime };
    SystemText() : Element(Kind::SystemText) {}
    Variable variable = Variable::PageNumber;
    QString format;               // "%1", "%1 de %2", or a date mask for the print time
};

// A total over the rows of the enclosing group (group footer), the page (page footer) or the
// whole body (anywhere else).
class CalcText final : public Element
{
public:
    enum class Aggregate { Sum, Count, Average, Minimum, Maximum };
    CalcText() : Element(Kind::CalcText) {}
    QString fieldName;
    Aggregate aggregate = Aggregate::Sum;
    QString displayFormat;
};

class ImageElement final : public Element
{
public:
    ImageElement() : Element(Kind::Image) {}
    QImage image;
    bool keepAspect = false;      // false: stretched to the rectangle
};

// A line along the top of its rectangle (or along its left side when the width is 0).
class LineElement final : public Element
{
public:
    LineElement() : Element(Kind::Line) {}
    double penWidth = 0.2;        // in mm
};

class ShapeElement final : public Element
{
public:
    ShapeElement() : Element(Kind::Shape) {}
    double penWidth = 0.2;        // in mm
    QColor fill = Qt::transparent;
};

// Another body with its own rows, printed in the flow right below the band that holds it. Without
// a source it is a fixed section (its title, column header and summary, once): a region that can
// be hidden as a whole, the sections below it moving up.
class SubReport final : public Element
{
public:
    SubReport();
    ~SubReport() override;
    ReportBody &body() { return *m_body; }
    bool printWhenEmpty = false;

private:
    std::unique_ptr<ReportBody> m_body;
};

class Band
{
public:
    enum class Type { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };
    explicit Band(Type type, double height = 0) : height(height), m_type(type) {}
    Band(const Band &) = delete;
    Band &operator=(const Band &) = delete;

    Type type() const { return m_type; }

    template <typename T>
    T *add(const QString &name, const QRectF &rect)
    {
        auto element = std::make_unique<T>();
        element->name = name;
        element->rect = rect;
        T *raw = element.get();
        m_elements.push_back(std::move(element));
        return raw;
    }
    Label *addLabel(const QString &name, const QRectF &rect, const QString &text, HAlign align = HAlign::Left,
                    bool bold = false);
    DataText *addData(const QString &name, const QRectF &rect, const QString &field, const QString &format = {},
                      HAlign align = HAlign::Left);
    CalcText *addCalc(const QString &name, const QRectF &rect, const QString &field, const QString &format = {},
                      CalcText::Aggregate aggregate = CalcText::Aggregate::Sum);
    SystemText *addSystem(const QString &name, const QRectF &rect, SystemText::Variable variable,
                          const QString &format = {}, HAlign align = HAlign::Left);
    LineElement *addLine(const QString &name, const QRectF &rect);
    void remove(Element *element);

    Element *find(const QString &name) const;
    const std::vector<std::unique_ptr<Element>> &elements() const { return m_elements; }
    // The right edge of the rightmost element, in mm.
    double rightmostEdge() const;

    double height;                // in mm; stretching elements may make the printed band taller
    bool visible = true;
    std::function<void()> beforePrint;

private:
    Type m_type;
    std::vector<std::unique_ptr<Element>> m_elements;
};

// Rows that share a break value print between a header and a footer band.
class Group
{
public:
    Group() = default;
    Group(const Group &) = delete;
    QString breakField;
    std::function<QVariant(const RowSource &, int row)> breakKey;   // instead of breakField
    Band header{Band::Type::GroupHeader};
    Band footer{Band::Type::GroupFooter};
    bool startNewPage = false;    // every group but the first starts on a new page
    bool reprintHeaderOnNewPage = false;
};

// Rows and the bands printed around them: the main report's body or a sub-report's.
class ReportBody
{
public:
    ReportBody() = default;
    ReportBody(const ReportBody &) = delete;
    RowSource *source = nullptr;  // not owned
    Band title{Band::Type::Title};
    Band columnHeader{Band::Type::ColumnHeader};   // again on every page the body continues on
    Band detail{Band::Type::Detail};
    Band summary{Band::Type::Summary};
    Group &addGroup(const QString &breakField = {});
    const std::vector<std::unique_ptr<Group>> &groups() const { return m_groups; }
    Element *find(const QString &name) const;     // in its bands and sub-reports

private:
    std::vector<std::unique_ptr<Group>> m_groups;
};

} // namespace report
