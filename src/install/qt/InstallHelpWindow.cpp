/*
 * Shows the installer's help text in a top-level window of its own, of which at most one exists.
 * Open makes the window when there is none and otherwise brings the existing one to the front; the
 * constructor turns the plain text into HTML once. The pointer openWindow ties this together: Open
 * sets it, the destructor clears it and IsOpen reads it. It has no lock, so these calls belong on
 * the GUI thread, like all work with widgets.
 */
#include "install/qt/InstallHelpWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tarquel {
namespace {

InstallHelpWindow* openWindow = nullptr;

} // namespace

// The first character of a line decides its look, since the constructor drops a leading "~" and
// sets the rest in bold. When rewrapping the text, keep a path such as ~/.config/tarqul away from
// the start of a line, or that line turns into a heading and loses its tilde.
const char* InstallHelpWindow::Text() {
    return "~Hilfe zur Installation\n"
           "Das Installationsprogramm kopiert die Dateien des Tarquel in ein Verzeichnis Ihrer\n"
           "Wahl und trägt den Editor auf Wunsch in das Anwendungsmenü Ihres Desktops ein.\n"
           "Zum Schluss wird der Tarquel gestartet und zeigt die Datei LIESMICH.TXT.\n"
           "\n"
           "~Ziel-Verzeichnis für Installation:\n"
           "Vorgeschlagen wird ~/.local/opt/tarqul in Ihrem Home-Verzeichnis (als Administrator\n"
           "/opt/tarqul). Sie können einen anderen Pfad eingeben oder in der Liste darunter\n"
           "ein Verzeichnis mit einem Doppelklick oder der Eingabetaste wählen; \"[..]\" führt\n"
           "eine Ebene höher. Ein Verzeichnis, das es noch nicht gibt, wird angelegt.\n"
           "Die Einstellungsdatei TARQUL.INI kommt in den Einstellungsordner des Editors\n"
           "(~/.config/tarqul). Besteht eine Datei schon, werden Sie vor dem Überschreiben\n"
           "gefragt; mit \"Nein\" bleiben z.B. Ihre bisherigen Einstellungen erhalten.\n"
           "Dazu kommen eine Verknüpfung ~/.local/bin/tarqul zum Programm und die\n"
           "Programmsymbole in ~/.local/share/icons. Alles, was die Installation schreibt,\n"
           "steht in der Liste tarqul-install.list im Ziel-Verzeichnis.\n"
           "\"Deinstallieren\" entfernt die Installation im angegebenen Ziel-Verzeichnis\n"
           "wieder: genau die Dateien dieser Liste. Was seitdem geändert wurde (etwa Ihre\n"
           "Einstellungen), bleibt erhalten und wird genannt.\n"
           "\n"
           "~Programmsymbol:\n"
           "Hier legen Sie fest, ob und wo der Editor im Anwendungsmenü erscheint.\n"
           "\n"
           "~- Schalter: in neue Programmgruppe eintragen\n"
           "Der Editor erscheint in einem eigenen Untermenü des Anwendungsmenüs. Dessen Name\n"
           "wird unter \"Name der neuen Gruppe\" eingegeben; vorgeschlagen wird \"Tarquel\".\n"
           "Ein Untermenü setzt eine installierte Menüdatei voraus; ohne sie ist dieser\n"
           "Schalter gesperrt.\n"
           "\n"
           "~- Schalter: in vorhandene Gruppe einfügen\n"
           "Der Editor wird in eine der Gruppen eingetragen, die Ihr Anwendungsmenü schon\n"
           "zeigt, zum Beispiel \"Zubehör\" oder \"Entwicklung\". Die Liste \"Programmgruppe\n"
           "auswählen\" bietet sie unter den Namen an, die das Menü zeigt; ohne Menüdatei\n"
           "alle Hauptgruppen. Ein Menüeintrag einer anderen Installation wird nur nach\n"
           "Rückfrage ersetzt.\n"
           "\n"
           "~- Schalter: kein Programmsymbol einrichten\n"
           "Es werden nur die Dateien kopiert. Der Editor lässt sich dann nur aus einem\n"
           "Dateimanager oder einem Terminal starten (Programm tarqul im Ziel-Verzeichnis).\n"
           "Ohne Anwendungsmenü auf dem Rechner ist nur diese Wahl möglich.\n";
}

InstallHelpWindow* InstallHelpWindow::Open() {
    if (!openWindow) openWindow = new InstallHelpWindow;
    // For a window that is already visible, show changes nothing; raise and activateWindow are
    // what bring it forward.
    openWindow->show();
    openWindow->raise();
    openWindow->activateWindow();
    return openWindow;
}

bool InstallHelpWindow::IsOpen() {
    return openWindow != nullptr;
}

InstallHelpWindow::InstallHelpWindow() : QWidget(nullptr, Qt::Window) {
    // Without this attribute closing would only hide the window, the destructor would not run and
    // IsOpen would go on returning true.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Installation: Hilfe ..."));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new QTextBrowser(this);
    view->setOpenLinks(false);
    view->setLineWrapMode(QTextEdit::NoWrap);
    QString html;
    // Escaping each line keeps ampersands and angle brackets in the text from being read as HTML.
    // The final line feed yields an empty last piece, which adds a blank line.
    for (const QString& line : QString::fromUtf8(Text()).split('\n')) {
        if (line.startsWith('~'))
            html += "<b>" + line.mid(1).toHtmlEscaped() + "</b><br>";
        else
            html += line.toHtmlEscaped() + "<br>";
    }
    view->setHtml(html);
    layout->addWidget(view);
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        // On a 1920 x 1080 screen this gives position (360, 220) and size 1302 x 720.
        QRect g = s->geometry();
        setGeometry(g.width() / 6 + 40, g.height() / 6 + 40, g.width() * 2 / 3 + 22,
                    g.height() * 2 / 3);
    }
}

InstallHelpWindow::~InstallHelpWindow() {
    openWindow = nullptr;
}

} // namespace tarquel
