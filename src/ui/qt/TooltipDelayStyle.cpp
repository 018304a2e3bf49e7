#include "TooltipDelayStyle.h"

namespace pitvault::ui {

int TooltipDelayStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay) {
        return kWakeUpDelayMs;
    }
    // The toolkit shows a neighbour's tooltip at once while this time runs after a tooltip appeared.
    if (hint == SH_ToolTip_FallAsleepDelay) {
        return 0;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace pitvault::ui
