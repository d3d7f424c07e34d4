#include "platform/QtClipboard.h"

#include "base/CodePage.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

namespace tarquel {

bool QtClipboard::SetText(std::string_view bytes) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    auto* data = new QMimeData;
    data->setData(BytesMimeType, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    std::string utf8 = AnsiToUtf8(bytes);
    data->setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    clipboard->setMimeData(data); // the clipboard owns data from here on
    return true;
}

bool QtClipboard::HasText() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && (data->hasFormat(BytesMimeType) || data->hasText());
}

bool QtClipboard::GetText(std::string& bytes, bool& exact) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data) return false;
    if (data->hasFormat(BytesMimeType)) {
        QByteArray raw = data->data(BytesMimeType);
        bytes.assign(raw.constData(), static_cast<size_t>(raw.size()));
        exact = true;
        return true;
    }
    if (!data->hasText()) return false;
    QByteArray utf8 = data->text().toUtf8();
    bytes = Utf8ToAnsi(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    exact = false;
    return true;
}

} // namespace tarquel
