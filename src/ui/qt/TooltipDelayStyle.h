#pragma once

#include <QProxyStyle>

namespace pitvault::ui {

// The platform style, except that a tooltip waits until the pointer has rested for one second.
class TooltipDelayStyle final : public QProxyStyle {
    Q_OBJECT

public:
    static constexpr int kWakeUpDelayMs = 1000;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace pitvault::ui
