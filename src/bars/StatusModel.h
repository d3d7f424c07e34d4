// What the status line shows: the fields of the active window's kind and the
// message that may cover them (menu help, a held toolbar button, a read
// error). The frame updates it from the document windows' notifications and
// hands it to the status-line widget; no Qt here.
#pragma once

#include "bars/StatusLayout.h"
#include "bars/StatusTexts.h"
#include "base/WindowKind.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarquel {

inline constexpr uint32_t HelpColour = 0x000000;      // black (0x00BBGGRR)
inline constexpr uint32_t ReadErrorColour = 0x000080; // dark red (0x00BBGGRR)
inline constexpr int ReadErrorString = 70;

struct StatusMessage {
    bool shown = false;
    std::string text;
    int format = AlignLeft;
    uint32_t colour = HelpColour; // 0x00BBGGRR
};

class StatusModel {
public:
    StatusModel();

    // Layout of another kind: all fields replaced, empty. Also when kind is
    // unchanged, so that the frame can refill everything after an activation.
    void SetKind(int kind);
    int Kind() const { return kind; }

    const std::vector<StatusField>& Fields() const { return fields; }
    // Field number from 1; out-of-range numbers are ignored (false) and so is
    // a text equal to the current one (false: nothing to repaint).
    bool SetFieldText(int number, std::string text);
    bool SetFieldText(int number, std::string text, int format);
    const std::string& FieldText(int number) const;

    // Typed setters: format the text and put it into the field that the
    // active kind has for it; nothing when the kind has no such field.
    // Each returns the field number changed, or 0.
    int SetCaret(uint32_t line, uint32_t column); // notification 22, both from 1
    int SetResultLine(uint32_t line);             // notification 23, from 1
    // Result windows: "%6lu" when whole lines only, else "%6lu:%3u".
    int SetResultPosition(uint32_t line, uint32_t column, bool wholeLines);
    int SetHexOffset(uint64_t offset);              // notification 24
    int SetHexByte(int byte, bool dos);             // notification 25, -1 = no byte
    int SetModified(bool modified);                 // notification 26
    int SetInsertMode(bool insert);                 // notification 27
    int SetMode(int mode);                          // notification 28: 0 view, 1 edit, 2 list
    int SetCharset(bool dos);                       // command 160, activation
    int SetCharset(Charset set);                    // the same with UTF-8
    int SetFileFacts(const StatusFileFacts& facts); // notification 21
    int SetFileCount(int32_t count);
    int SetHitCount(int32_t count);
    int SetSearchedIn(const std::string& where);

    // The message over the whole width. An empty text switches it off.
    void ShowMessage(std::string text, int format, uint32_t colour);
    void HideMessage();
    const StatusMessage& Message() const { return message; }

    // Menu help and held toolbar buttons: the help text with string id,
    // left-aligned in black; nothing changes when there is no such string.
    // id -1 switches the message off. Returns whether anything changed.
    bool ShowHelp(int id);
    // Notification 51: on shows the read-error text in dark red, off removes
    // it (only that message: a help text shown meanwhile stays).
    void SetReadError(bool on);

    // Counts every change, so that a widget can skip repainting an unchanged model.
    uint64_t Revision() const { return revision; }

private:
    int Put(int number, std::string text);

    int kind = KindNone;
    std::vector<StatusField> fields;
    StatusMessage message;
    bool readErrorShown = false;
    uint64_t revision = 0;
};

} // namespace tarquel
