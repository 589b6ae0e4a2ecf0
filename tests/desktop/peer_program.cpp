// A second program on the test's desktop, as a user has others beside the
// calculator: a label that drags the text it was started with out of the
// program (as a text is dragged out of a spreadsheet or a terminal), and a
// stock QLineEdit to compare the calculator's fields with.
//
//   peer_program TEXT
//
// Prints "dropped N" (the Qt::DropAction the target took, 0 for none) each
// time a drag ends.

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <cstdio>
#include <utility>

namespace {

class DragSource final : public QLabel {
 public:
  explicit DragSource(QString text) : QLabel(QStringLiteral("drag")), m_text(std::move(text)) {
    setMinimumSize(120, 60);
    setAccessibleName(QStringLiteral("drag source"));
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override { m_pressedAt = event->position().toPoint(); }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (!(event->buttons() & Qt::LeftButton)) return;
    if ((event->position().toPoint() - m_pressedAt).manhattanLength() <
        QApplication::startDragDistance()) {
      return;
    }
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setText(m_text);
    drag->setMimeData(mime);
    const Qt::DropAction action = drag->exec(Qt::CopyAction);
    std::printf("dropped %d\n", static_cast<int>(action));
    std::fflush(stdout);
  }

 private:
  QString m_text;
  QPoint m_pressedAt;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("peer"));
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new DragSource(argc > 1 ? QString::fromUtf8(argv[1]) : QString()));
  auto* stock = new QLineEdit;
  stock->setAccessibleName(QStringLiteral("stock"));
  layout->addWidget(stock);
  window.move(0, 0);
  window.show();
  return QApplication::exec();
}
