// One document window of the frame: an MDI child hosting the widget that
// shows the document (an EditorWidget with its core window for text; the
// hex editor's place for hex). It knows its number, kind and title; its
// close query is the core window's, which may ask the frame to save.
#pragma once

#include <QMdiSubWindow>

#include <string>

namespace tarquel {

class EditorWidget;
class EditorWindow;
class TextView;

class DocumentWindow : public QMdiSubWindow {
    Q_OBJECT

public:
    // editor may be null (a kind whose view is not a text view).
    DocumentWindow(int id, int kind, std::string title, EditorWidget* editor, QWidget* content);

    int Id() const { return id; }
    int Kind() const { return kind; }
    const std::string& Title() const;
    EditorWidget* Editor() const { return editor; }
    EditorWindow* Core() const;
    TextView* View() const;
    bool IsModified() const;
    bool ReadOnly() const;
    void MarkReadOnly();
    // Caret position for the recent-files list: line and column (text), or
    // the byte address and 0 (hex).
    int32_t CaretPosition() const;
    int16_t CaretColumn() const;
    // Runs only the close query (the save question when modified).
    bool QueryClose();
    // Set once the window has agreed to close; it is gone for the frame.
    bool Closing() const { return closing; }
    // The title bar follows the core window's title (a save under a new name).
    void RefreshTitle();

Q_SIGNALS:
    void Closed(tarquel::DocumentWindow* window);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int id;
    int kind;
    std::string title;     // used when there is no core window
    bool readOnly = false; // used when there is no core window
    bool closing = false;
    EditorWidget* editor;
};

} // namespace tarquel
