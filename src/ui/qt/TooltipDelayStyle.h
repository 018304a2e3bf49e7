#pragma once

#include <QProxyStyle>

namespace pitvault::ui {

// The platform style, except that every tooltip waits until the pointer has rested on its control
// for one second, also when moving on from a control whose tooltip is showing.
class TooltipDelayStyle final : public QProxyStyle {
    Q_OBJECT

public:
    static constexpr int kWakeUpDelayMs = 1000;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace pitvault::ui
