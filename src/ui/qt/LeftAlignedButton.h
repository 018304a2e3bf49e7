#pragma once

#include <QPushButton>

namespace pitvault::ui {

// A push button whose icon and text start at its left edge, so that a column of them reads as a
// list. Drawn by the style as any push button, only with its label moved; a style sheet would do
// the same, but makes every button it reaches slower to size and to paint.
class LeftAlignedButton final : public QPushButton {
    Q_OBJECT

public:
    LeftAlignedButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The width of the icon, the gap after it and the text, as the style lays them out.
    int labelWidth(const QStyleOptionButton& option) const;

    // Layouts ask for the size many times over, and measuring the text shapes it anew each time; the text and
    // the icon never change, the font and the style may.
    mutable QSize m_sizeHint;
    mutable int m_labelWidth = -1;
};

}  // namespace pitvault::ui
