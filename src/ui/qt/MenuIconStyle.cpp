/*
 * Answers the small-icon size itself and passes other metrics to the base style.
 */
#include "MenuIconStyle.h"

namespace pitvault::ui {

int MenuIconStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    // The widget isn't checked, so whichever one asks gets this size.
    if (metric == PM_SmallIconSize) {
        return m_iconSize;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

}  // namespace pitvault::ui
