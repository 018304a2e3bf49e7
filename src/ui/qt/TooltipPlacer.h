#pragma once

#include <QObject>

class QWidget;

namespace pitvault::ui {

// Shows the tooltip of each watched control just below it, its top-left corner at the control's
// bottom-left, instead of below the pointer where it could cover the control.
class TooltipPlacer final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void watch(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace pitvault::ui
