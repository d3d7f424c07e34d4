/*
 * Builds the whole information box in the constructor from the program's texts and pictures. The
 * widgets sit in a two-column grid with explicit cells, so the order of the addWidget calls does
 * not decide the layout: texts fill column 1 of rows 0 to 4, icon and emblem share column 0, and
 * banner and button span both columns below. Qt's parent ownership frees the widgets along with
 * the dialog.
 */
#include "app/qt/AboutDialog.h"

#include "app/ProgramInfo.h"
#include "app/qt/AboutPictures.h"
#include "frame/qt/ProgramIcon.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace tarquel {
namespace {

// PlainText stops QLabel from detecting the format itself and rendering a text that looks like
// HTML as markup.
QLabel* Text(QWidget* parent, const QString& text, const char* name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

AboutDialog::AboutDialog(QWidget* owner) : AppDialog(owner) {
    setWindowTitle(QString::fromUtf8("Tarquel: Info ..."));
    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(64, 64));
    // The version line: "Version" and the number; the copyright's first line
    // and the rest below it.
    QString copyright = QString::fromStdString(ProgramCopyright());
    // Without a line break br is -1: left(-1) returns the whole text, while the rights label needs
    // its own check, since mid(0) would show the text a second time.
    qsizetype br = copyright.indexOf('\n');
    auto* grid = new QGridLayout(this);
    // Spans rows 0 to 3 beside the first four texts, so the icon's height is not forced on a
    // single row.
    grid->addWidget(icon, 0, 0, 4, 1, Qt::AlignTop);
    // The two pictures, each at the top left of its place in its own size.
    auto* banner = new QLabel(this);
    banner->setObjectName("picture600");
    banner->setPixmap(AboutBanner());
    auto* emblem = new QLabel(this);
    emblem->setObjectName("picture599");
    emblem->setPixmap(AboutEmblem());
    grid->addWidget(banner, 6, 0, 1, 2, Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(emblem, 4, 0, 2, 1, Qt::AlignTop | Qt::AlignLeft);
    auto* name = Text(this, "Tarquel", "name");
    QFont big = name->font();
    // Scaled from the label's own font, so the heading grows and shrinks with it.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    name->setFont(big);
    grid->addWidget(name, 0, 1);
    grid->addWidget(Text(this, QString::fromUtf8("Erweiterter Texteditor für Windows"), "about"), 1,
                    1);
    grid->addWidget(Text(this, "Version " + QString::fromStdString(ProgramVersion()), "version"), 2,
                    1);
    grid->addWidget(Text(this, copyright.left(br), "copyright"), 3, 1);
    grid->addWidget(Text(this, br < 0 ? QString() : copyright.mid(br + 1), "rights"), 4, 1);
    auto* box = new QDialogButtonBox(this);
    box->addButton("OK", QDialogButtonBox::AcceptRole)->setObjectName("ok");
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    grid->addWidget(box, 7, 0, 1, 2);
}

} // namespace tarquel
