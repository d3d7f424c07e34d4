/*
 * Keeps what the status line shows: a list of fields laid out for the active window kind, and one
 * message stored apart from them. The typed setters format a value, look up the field number the
 * active kind has for it and pass both through Put to SetFieldText. SetKind comes first, because
 * it replaces the fields and decides those numbers. Changes to fields or message raise revision,
 * so an observer can compare it with the last value it saw.
 */
#include "bars/StatusModel.h"

#include "bars/MenuHelp.h"
#include "base/StringTable.h"

namespace tarquel {

namespace {
// FieldText returns a reference, so its empty answer needs an object that outlives the call.
const std::string noText;
}

StatusModel::StatusModel() : fields(StatusLayout(KindNone)) {}

void StatusModel::SetKind(int newKind) {
    // A value outside the range falls back to KindNone, so the slot lookups only ever see a kind
    // from KindNone to KindGrep.
    kind = (newKind >= KindNone && newKind <= KindGrep) ? newKind : KindNone;
    fields = StatusLayout(kind);
    ++revision;
}

bool StatusModel::SetFieldText(int number, std::string text) {
    // Number 0 must be stopped before the subtraction, where it would wrap to a huge index. With 3
    // fields, numbers 1 to 3 map to indexes 0 to 2.
    if (number < 1 || static_cast<size_t>(number) > fields.size()) return false;
    StatusField& field = fields[static_cast<size_t>(number) - 1];
    if (field.text == text) return false;
    field.text = std::move(text);
    ++revision;
    return true;
}

bool StatusModel::SetFieldText(int number, std::string text, int format) {
    if (number < 1 || static_cast<size_t>(number) > fields.size()) return false;
    StatusField& field = fields[static_cast<size_t>(number) - 1];
    // The same text with another format still counts as a change.
    if (field.text == text && field.format == format) return false;
    field.text = std::move(text);
    field.format = format;
    ++revision;
    return true;
}

const std::string& StatusModel::FieldText(int number) const {
    if (number < 1 || static_cast<size_t>(number) > fields.size()) return noText;
    return fields[static_cast<size_t>(number) - 1].text;
}

int StatusModel::Put(int number, std::string text) {
    // Slot 0 means the active kind has no field for this value, and the text is dropped.
    if (number == 0) return 0;
    SetFieldText(number, std::move(text));
    return number;
}

int StatusModel::SetCaret(uint32_t line, uint32_t column) {
    return Put(StatusSlotsFor(kind).caret, CaretText(line, column));
}

int StatusModel::SetResultLine(uint32_t line) {
    return Put(StatusSlotsFor(kind).caret, ResultLineText(line));
}

int StatusModel::SetResultPosition(uint32_t line, uint32_t column, bool wholeLines) {
    return Put(StatusSlotsFor(kind).caret,
               wholeLines ? ResultLineText(line) : CaretText(line, column));
}

int StatusModel::SetHexOffset(uint64_t offset) {
    // Other kinds use the caret slot for line and column, so an offset arriving under one of them
    // must not overwrite it.
    return kind == KindHex ? Put(StatusSlotsFor(kind).caret, HexOffsetText(offset)) : 0;
}

int StatusModel::SetHexByte(int byte, bool dos) {
    return Put(StatusSlotsFor(kind).hexByte, HexByteText(byte, dos));
}

int StatusModel::SetModified(bool modified) {
    return Put(StatusSlotsFor(kind).modified, ModifiedText(modified));
}

int StatusModel::SetInsertMode(bool insert) {
    return Put(StatusSlotsFor(kind).insertMode, InsertModeText(insert));
}

int StatusModel::SetMode(int mode) {
    return Put(StatusSlotsFor(kind).mode, ModeText(mode));
}

int StatusModel::SetCharset(Charset set) {
    return Put(StatusSlotsFor(kind).charset, CharsetText(set));
}

int StatusModel::SetCharset(bool dos) {
    return Put(StatusSlotsFor(kind).charset, CharsetText(dos));
}

int StatusModel::SetFileFacts(const StatusFileFacts& facts) {
    return Put(StatusSlotsFor(kind).fileFacts, FileFactsText(facts));
}

int StatusModel::SetFileCount(int32_t count) {
    return Put(StatusSlotsFor(kind).fileCount, FileCountText(count));
}

int StatusModel::SetHitCount(int32_t count) {
    return Put(StatusSlotsFor(kind).hitCount, HitCountText(count));
}

int StatusModel::SetSearchedIn(const std::string& where) {
    return Put(StatusSlotsFor(kind).searchedIn, SearchedInText(where));
}

void StatusModel::ShowMessage(std::string text, int format, uint32_t colour) {
    if (text.empty()) {
        HideMessage();
        return;
    }
    message = {true, std::move(text), format, colour};
    // A new message replaces a read error, so a later SetReadError(false) must leave it alone.
    readErrorShown = false;
    ++revision;
}

void StatusModel::HideMessage() {
    // Hiding twice does not raise revision again.
    if (!message.shown && message.text.empty()) return;
    message = {};
    readErrorShown = false;
    ++revision;
}

bool StatusModel::ShowHelp(int id) {
    if (id == -1) {
        // Read before hiding, which resets it. Id -1 also removes a read error.
        const bool was = message.shown;
        HideMessage();
        return was;
    }
    std::string text = HelpText(id);
    if (text.empty()) return false;
    ShowMessage(std::move(text), AlignLeft, HelpColour);
    return true;
}

void StatusModel::SetReadError(bool on) {
    if (on) {
        ShowMessage(std::string(String(ReadErrorString)), AlignLeft, ReadErrorColour);
        // Must follow ShowMessage, which clears this flag.
        readErrorShown = true;
    } else if (readErrorShown) {
        HideMessage();
    }
}

} // namespace tarquel
