#pragma once

#include <QProxyStyle>

namespace pitvault::ui {

// The platform style, except that menu entries show their icons at the size the pictures are drawn
// for instead of shrinking them to the platform's small-icon size.
class MenuIconStyle final : public QProxyStyle {
    Q_OBJECT

public:
    explicit MenuIconStyle(int iconSize) : m_iconSize(iconSize) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    int m_iconSize;
};

}  // namespace pitvault::ui
