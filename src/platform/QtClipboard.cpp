#include "platform/QtClipboard.h"

#include "base/CodePage.h"
#include "base/Utf8.h"
#include "text/MemoryReserve.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <new>
#include <string_view>
#include <utility>

namespace tarquel {

namespace {

const QString TextPlain = QStringLiteral("text/plain");

// Whether bytes more can be allocated for a conversion, with the reserve
// that the program keeps beside it.
bool Fits(size_t bytes) {
    constexpr int64_t Reserve = 200000;
    return static_cast<int64_t>(bytes) <= AvailableMemory() - Reserve;
}

// The clipboard's data object for a copy: it holds the UTF-8 text once and
// hands it out shared; the exact bytes are made only when they are asked for.
class DocumentText final : public QMimeData {
public:
    DocumentText(QByteArray text, Charset textSet) : utf8(std::move(text)), set(textSet) {}

    // The bytes as they were in the document.
    std::string Bytes() const {
        std::string_view text(utf8.constData(), static_cast<size_t>(utf8.size()));
        if (set == Charset::Utf8) return std::string(text);
        size_t lacking = 0;
        return Utf8ToCodePage(text, set == Charset::Oem, lacking);
    }

    QStringList formats() const override {
        return {QString(QtClipboard::BytesMimeType), TextPlain};
    }
    bool hasFormat(const QString& mimeType) const override {
        return mimeType == QtClipboard::BytesMimeType || mimeType == TextPlain;
    }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType) const override {
        // UTF-8 bytes; Qt decodes them when a string is asked for.
        if (mimeType == TextPlain) {
            // A UTF-8 window's invalid bytes go out as U+FFFD.
            if (set == Charset::Utf8 && !ValidUtf8()) return QString::fromUtf8(utf8).toUtf8();
            return utf8;
        }
        if (mimeType == QtClipboard::BytesMimeType) return QByteArray::fromStdString(Bytes());
        return {};
    }

private:
    bool ValidUtf8() const {
        Utf8Validator validator;
        validator.Feed(utf8.constData(), static_cast<size_t>(utf8.size()));
        validator.Finish();
        return validator.Valid();
    }

    QByteArray utf8;
    Charset set;
};

} // namespace

bool QtClipboard::SetText(ClipboardSource& source, Charset set) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || !Fits(source.Utf8Size())) return false;
    QByteArray utf8;
    try {
        utf8 = QByteArray(static_cast<qsizetype>(source.Utf8Size()), Qt::Uninitialized);
    } catch (const std::bad_alloc&) {
        return false;
    }
    source.WriteUtf8(utf8.data());
    // The clipboard owns the data object from here on.
    clipboard->setMimeData(new DocumentText(std::move(utf8), set));
    return true;
}

QtClipboard::QtClipboard() {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        changed = QObject::connect(clipboard, &QClipboard::dataChanged, [this] { known = false; });
}

QtClipboard::~QtClipboard() {
    QObject::disconnect(changed);
}

bool QtClipboard::HasText() const {
    if (known) return hasText;
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    ++queries;
    hasText = data && (data->hasFormat(BytesMimeType) || data->hasText());
    // Without the change signal (no clipboard) every question asks again.
    known = static_cast<bool>(changed);
    return hasText;
}

bool QtClipboard::GetText(std::string& text, bool& exact) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Another program's large text is converted by Qt before any size can be
    // seen: a failed allocation there is a failed paste, not the end of the
    // program.
    try {
        const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
        if (!data) return false;
        if (auto* own = dynamic_cast<const DocumentText*>(data)) {
            text = own->Bytes();
            exact = true;
            return true;
        }
        if (data->hasFormat(BytesMimeType)) { // from another copy of the program
            QByteArray raw = data->data(BytesMimeType);
            text.assign(raw.constData(), static_cast<size_t>(raw.size()));
            exact = true;
            return true;
        }
        if (!data->hasText()) return false;
        QString foreign = data->text();
        // Up to three UTF-8 bytes for each UTF-16 unit.
        if (!Fits(3 * static_cast<size_t>(foreign.size()))) return false;
        QByteArray utf8 = foreign.toUtf8();
        text.assign(utf8.constData(), static_cast<size_t>(utf8.size()));
    } catch (const std::bad_alloc&) {
        text.clear();
        return false;
    }
    exact = false;
    return true;
}

} // namespace tarquel
