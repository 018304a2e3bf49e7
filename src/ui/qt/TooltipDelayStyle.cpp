#include "TooltipDelayStyle.h"

namespace pitvault::ui {

int TooltipDelayStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay) {
        return kWakeUpDelayMs;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace pitvault::ui
