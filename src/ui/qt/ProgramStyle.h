#pragma once

#include <QProxyStyle>

namespace pitvault::ui {

// A style (the platform's own unless another is given) with the program's own touches:
// - every tooltip waits until the pointer has rested on its control for one second, also when moving on from a
//   control whose tooltip is showing;
// - the control with the keyboard focus wears a clear ring, so a focused button never looks like the default one;
// - a list or tree with the keyboard focus has a frame in the highlight colour, and one without it shows its
//   highlighted rows in the muted colours of the inactive palette, so the user sees where the arrow keys go.
class ProgramStyle final : public QProxyStyle {
    Q_OBJECT

public:
    static constexpr int kWakeUpDelayMs = 1000;

    // Over `base`, which it takes; the platform's own style when none is given.
    explicit ProgramStyle(QStyle* base = nullptr) : QProxyStyle(base) {}

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void polish(QPalette& palette) override;
    using QProxyStyle::polish;
};

}  // namespace pitvault::ui
