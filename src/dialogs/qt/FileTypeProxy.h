// The file dialog's view of Qt's file model: which entries the list shows
// and in which order. Files are matched with the program's Windows-style
// patterns ("*.*" also lists names without a dot, "*.txt;*.ini" two kinds,
// letters without regard to case), not with Qt's name filters, so that the
// list shows what the program's own listing would. Folders are always
// shown. Entries whose name starts with "." are shown when hidden files are
// asked for, or, files only, when a pattern names them (".*").
//
// Order: folders before files in either direction; then by the column:
// name (without regard to case, then exactly), size in bytes, type, or
// modification time, ties broken by name.
//
// Sizes and times are shown in German ("1,5 KiB", "04.01.2027 13:05"), as
// every other text of the program, whatever the user's locale says.
#pragma once

#include <QPersistentModelIndex>
#include <QSortFilterProxyModel>

#include <string>

class QFileSystemModel;

namespace tarquel {

class FileTypeProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit FileTypeProxy(QObject* parent);

    // The patterns files must match ("*.txt;*.ini").
    void SetPattern(const std::string& patterns);
    const std::string& Pattern() const { return pattern; }
    // Whether the pattern names files whose name starts with ".".
    bool PatternNamesHidden() const { return patternHidden; }
    void SetHiddenShown(bool shown);

    void setSourceModel(QAbstractItemModel* model) override;
    QVariant data(const QModelIndex& index, int role) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    const QFileSystemModel* Files() const;
    void RootChanged();

    std::string pattern = "*.*";
    bool patternHidden = false;
    bool hiddenShown = false;
    // The folder the list shows: only its entries are filtered, never the
    // folders of the model's tree on the way to it.
    QPersistentModelIndex root;
};

} // namespace tarquel
