#include "platform/QtProgramStarter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace tarquel {
namespace {

QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Whether the desktop names a program for the file's type. Without xdg-mime
// the question cannot be asked, and opening is simply tried.
bool HasAssociation(const QString& file) {
    QString mime = QMimeDatabase().mimeTypeForFile(file).name();
    QString tool = QStandardPaths::findExecutable("xdg-mime");
    if (tool.isEmpty() || mime.isEmpty()) return true;
    QProcess query;
    query.start(tool, {"query", "default", mime});
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return true;
    }
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

bool QtProgramStarter::StartDetached(const std::string& program,
                                     const std::vector<std::string>& arguments,
                                     const std::string& directory, std::string& reason) {
    QString path = Q(program);
    // startDetached looks a bare name up in PATH; a name with a folder part
    // must exist as it is, so that the reason can say so.
    if (path.contains('/')) {
        QFileInfo info(path);
        if (!info.exists()) {
            reason = "Die Programmdatei ist nicht vorhanden.";
            return false;
        }
        if (info.isDir() || !info.isExecutable()) {
            reason = "Die Datei ist kein ausführbares Programm.";
            return false;
        }
    } else if (QStandardPaths::findExecutable(path).isEmpty()) {
        reason = "Das Programm wurde im Suchpfad (PATH) nicht gefunden.";
        return false;
    }
    if (!directory.empty() && !QFileInfo(Q(directory)).isDir()) {
        reason = "Das Arbeitsverzeichnis ist nicht vorhanden.";
        return false;
    }
    QStringList args;
    for (const std::string& a : arguments) args.push_back(Q(a));
    QProcess process;
    process.setProgram(path);
    process.setArguments(args);
    if (!directory.empty()) process.setWorkingDirectory(Q(directory));
    if (!process.startDetached()) {
        reason = process.errorString().toStdString();
        return false;
    }
    return true;
}

int QtProgramStarter::StartAssociated(const std::string& file) {
    QString name = Q(file);
    if (!QFileInfo::exists(name)) return AssociationFailed;
    if (!HasAssociation(name)) return AssociationNone;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(name).absoluteFilePath()))
               ? AssociationStarted
               : AssociationFailed;
}

} // namespace tarquel
