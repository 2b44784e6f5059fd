// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ring around the control that has the keyboard: dark blue outside, white inside, as thick as the
// screen is scaled, so a child sees it on any face colour and on any background, also the moment a
// screen opens.

#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

class FocusRingOverlay;

class FocusRing : public QObject {
public:
    FocusRing();
    ~FocusRing() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWidget* focused);
    void place();
    QPointer<QWidget> target_;
    QPointer<FocusRingOverlay> overlay_;
};

} // namespace ui
