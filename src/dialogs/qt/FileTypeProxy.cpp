/*
 * Sits between QFileSystemModel and the views and decides by the program's own rules which rows
 * pass, how they sort and what the size and date columns say. The filter depends on the pattern,
 * the hidden flag and the root folder; a change to one of them ends in invalidateFilter(), which
 * makes Qt ask filterAcceptsRow again. Without a QFileSystemModel as source, rows are accepted and
 * sorting and display are left to Qt.
 */
#include "dialogs/qt/FileTypeProxy.h"

#include "dialogs/FileFilter.h"
#include "fs/FilePattern.h"

#include <QDateTime>
#include <QFile>
#include <QFileSystemModel>
#include <QLocale>

namespace tarquel {
namespace {

// The columns of Qt's file model.
constexpr int NameColumn = 0;
constexpr int SizeColumn = 1;
constexpr int TypeColumn = 2;
constexpr int DateColumn = 3;

// Names that differ only in case get a fixed order from the second comparison; 0 is left for
// identical strings.
int CompareNames(const QString& a, const QString& b) {
    int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order : a.compare(b, Qt::CaseSensitive);
}

} // namespace

FileTypeProxy::FileTypeProxy(QObject* parent) : QSortFilterProxyModel(parent) {
    setDynamicSortFilter(true);
}

const QFileSystemModel* FileTypeProxy::Files() const {
    return qobject_cast<const QFileSystemModel*>(sourceModel());
}

void FileTypeProxy::setSourceModel(QAbstractItemModel* model) {
    QSortFilterProxyModel::setSourceModel(model);
    if (const QFileSystemModel* files = Files()) {
        connect(files, &QFileSystemModel::rootPathChanged, this, &FileTypeProxy::RootChanged);
        // The model may already have its root path, and then no signal would announce it.
        RootChanged();
    }
}

void FileTypeProxy::RootChanged() {
    const QFileSystemModel* files = Files();
    // A persistent index keeps pointing at the folder when the model inserts or removes rows; a
    // plain one could go stale.
    root = files ? QPersistentModelIndex(files->index(files->rootPath())) : QPersistentModelIndex();
    invalidateFilter();
}

void FileTypeProxy::SetPattern(const std::string& patterns) {
    if (patterns == pattern) return;
    pattern = patterns;
    // One part with a leading dot is enough: "*.txt;.*" sets the flag, "*.txt" leaves it cleared.
    patternHidden = false;
    for (const std::string& p : SplitPatternList(pattern))
        if (p.front() == '.') patternHidden = true;
    invalidateFilter();
}

void FileTypeProxy::SetHiddenShown(bool shown) {
    if (shown == hiddenShown) return;
    hiddenShown = shown;
    invalidateFilter();
}

QVariant FileTypeProxy::data(const QModelIndex& index, int role) const {
    const QFileSystemModel* files = Files();
    if (role != Qt::DisplayRole || !files ||
        (index.column() != SizeColumn && index.column() != DateColumn))
        return QSortFilterProxyModel::data(index, role);
    // The file model understands only its own indexes, so the proxy's index is mapped before size
    // or date is asked for.
    const QModelIndex source = mapToSource(index);
    static const QLocale German(QLocale::German, QLocale::Germany);
    if (index.column() == SizeColumn)
        return files->isDir(source) ? QSortFilterProxyModel::data(index, role)
                                    : QVariant(German.formattedDataSize(files->size(source)));
    return German.toString(files->lastModified(source), QStringLiteral("dd.MM.yyyy HH:mm"));
}

bool FileTypeProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const QFileSystemModel* files = Files();
    if (!files) return true;
    const QModelIndex index = files->index(sourceRow, NameColumn, sourceParent);
    // Only the entries of a folder are filtered, never the folders on the
    // way to it (the model's tree from "/" down).
    if (!index.isValid() || root != sourceParent) return true;
    const QString name = files->fileName(index);
    const bool directory = files->isDir(index);
    // With hidden files off and the pattern "*.*", ".profile" is dropped here. With ".*" it goes
    // on to the pattern match, while a folder ".config" is still dropped.
    if (name.startsWith(QLatin1Char('.')) && !hiddenShown && (directory || !patternHidden))
        return false;
    if (directory) return true;
    // The matcher works on bytes, so the name is first turned back into the file system's
    // encoding.
    const QByteArray bytes = QFile::encodeName(name);
    return MatchesFilePattern(
        std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), pattern);
}

bool FileTypeProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QFileSystemModel* files = Files();
    if (!files) return QSortFilterProxyModel::lessThan(left, right);
    const bool leftDir = files->isDir(left);
    const bool rightDir = files->isDir(right);
    // For a descending sort Qt calls lessThan with the two sides swapped. Answering rightDir then
    // cancels the swap, so folders stay on top.
    if (leftDir != rightDir) return sortOrder() == Qt::AscendingOrder ? leftDir : rightDir;
    const QString leftName = files->fileName(left);
    const QString rightName = files->fileName(right);
    switch (left.column()) {
    case SizeColumn:
        // Equal sizes go on to the name comparison at the end, which keeps their order stable
        // between sorts.
        if (files->size(left) != files->size(right)) return files->size(left) < files->size(right);
        break;
    case TypeColumn:
        if (int order = CompareNames(files->type(left), files->type(right)); order != 0)
            return order < 0;
        break;
    case DateColumn:
        if (QDateTime a = files->lastModified(left), b = files->lastModified(right); a != b)
            return a < b;
        break;
    default:
        break;
    }
    return CompareNames(leftName, rightName) < 0;
}

} // namespace tarquel
