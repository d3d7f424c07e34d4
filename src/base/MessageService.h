// The seam through which every message box and every question of the program
// goes. Core code never opens a box itself: it asks Messages() for the current
// service, which is the Qt one in the program (platform/QtMessageService) and
// a scripted one in tests (tests/fakes/ScriptedMessages), so that questions
// are answered by script and the shown texts can be checked.
#pragma once

#include <cstdio>
#include <string>

namespace tarquel {

enum class MessageIcon { None, Information, Exclamation, Question, Stop };

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };

enum class MessageAnswer { Ok, Cancel, Yes, No };

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows a modal box over the program's active window and returns the
    // button pressed. Closing the box without a button (Escape, window close)
    // answers Cancel when the box has one, else No, else Ok.
    virtual MessageAnswer Show(const std::string& caption, const std::string& text,
                               MessageIcon icon, MessageButtons buttons) = 0;
    // The short warning sound with which commands answer refused input.
    virtual void Beep() = 0;
};

// The answer a box gives when it is closed without pressing a button.
inline MessageAnswer EscapeAnswer(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Cancel;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::Ok:
        break;
    }
    return MessageAnswer::Ok;
}

namespace detail {
// Used until a real service is installed (early start, command-line tools):
// writes the text to stderr and answers as if the box had been closed, so that
// nothing is ever decided in favour of a destructive choice.
class StderrMessages final : public MessageService {
public:
    MessageAnswer Show(const std::string& caption, const std::string& text, MessageIcon,
                       MessageButtons buttons) override {
        std::fprintf(stderr, "%s\n%s\n", caption.c_str(), text.c_str());
        return EscapeAnswer(buttons);
    }
    void Beep() override {}
};

inline MessageService*& InstalledMessages() {
    static MessageService* installed = nullptr;
    return installed;
}
} // namespace detail

// The message service in use.
inline MessageService& Messages() {
    static detail::StderrMessages fallback;
    MessageService* installed = detail::InstalledMessages();
    return installed ? *installed : fallback;
}

// Installs service (not owned) for the calls that follow; nullptr restores the
// fallback.
inline void SetMessages(MessageService* service) {
    detail::InstalledMessages() = service;
}

// Installs a service for the lifetime of the scope, restoring the previous one.
class ScopedMessages {
public:
    explicit ScopedMessages(MessageService& service) : previous(detail::InstalledMessages()) {
        SetMessages(&service);
    }
    ~ScopedMessages() { SetMessages(previous); }
    ScopedMessages(const ScopedMessages&) = delete;
    ScopedMessages& operator=(const ScopedMessages&) = delete;

private:
    MessageService* previous;
};

} // namespace tarquel
