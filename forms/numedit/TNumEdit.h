#pragma once
// Single-line edit of one decimal number. While focused it holds the plain fixed-point text of
// its value and filters the keys typed into it; unfocused it paints the value itself, with
// thousands separators, aligned as set. Leaving it checks the range when one is set.

#include "platform/widgets/Control.h"

#include <QLineEdit>
#include <functional>

class TNumEdit : public widgets::EventControl<QLineEdit>
{
public:
    explicit TNumEdit(QWidget *parent = nullptr);

    widgets::ControlKind kind() const override { return widgets::ControlKind::NumEdit; }
    bool controlReadOnly() const override { return isReadOnly(); }
    void setControlReadOnly(bool readOnly) override { setReadOnly(readOnly); }

    Qt::Alignment Alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);             // left, right or centre
    int Decimals() const { return m_decimals; }
    void setDecimals(int decimals);                         // 0 to 255
    bool ShowSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool show);
    double MinValue = 0;                                    // the range is checked only when one is not 0
    double MaxValue = 0;
    double Value() const;
    void setValue(double value);
    std::function<void(TNumEdit *sender)> OnOutOfRange;

    QString fixedText(double value) const;                  // what the focused control holds
    QString displayText() const;                            // what the unfocused control paints
    QChar decimalSeparator() const;
    int refusedKeys() const { return m_refused; }           // keys dropped with a beep so far

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterControl() override;
    void exitControl() override;

private:
    bool filterKey(QChar key, bool backspace);              // true when the key goes on to the edit
    bool fitsAfterTyping(QChar key) const;                  // the text would still fit the width
    void refuse();
    void selectAllIfFocused();
    Qt::Alignment m_alignment = Qt::AlignRight;
    int m_decimals = 2;
    bool m_showSeparator = true;
    int m_refused = 0;
};
