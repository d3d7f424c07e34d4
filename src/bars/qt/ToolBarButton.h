// One picture button of the toolbar. It turns Qt's mouse events into calls
// of its core ToolButton (kept in the toolbar's model) and paints its look;
// the toolbar handles the reports.
#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace tarquel {

class ToolBar;

class ToolBarButton : public QWidget {
    Q_OBJECT
public:
    ToolBarButton(ToolBar& bar, size_t index, QWidget* parent);

    size_t Index() const { return index; }
    int Command() const;
    // The button set is being replaced: this widget no longer stands for a
    // button of the model and ignores every event until it is deleted.
    void Detach();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool Live() const;
    void Handle(const std::vector<int>& reports);
    void SyncTimer();
    const QPixmap& Picture();

    ToolBar& bar;
    size_t index;
    QTimer hoverTimer;
    bool pointerInside = false;
    bool detached = false;
    QPixmap picture, disabledPicture;
    qreal pictureRatio = 0;
    bool pictureDark = false; // the picture was drawn for a dark ground
};

} // namespace tarquel
