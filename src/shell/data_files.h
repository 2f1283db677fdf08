#pragma once
// Every access of the program to its data files. Relative paths begin with a
// backslash ("\data\打分.txt") and are taken under the base folder (the current
// folder at each access) or, for reading the rules back, the program folder.
#include "runtime/ini.h"
#include "runtime/text.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QWidget;

namespace paths {
inline const QString settings = QStringLiteral(u"\\data\\比赛信息.ini");
inline const QString judges = QStringLiteral(u"\\data\\评委.txt");
inline const QString contestants = QStringLiteral(u"\\data\\选手.txt");
inline const QString rules = QStringLiteral(u"\\data\\规则.txt");
inline const QString scores = QStringLiteral(u"\\data\\打分.txt");
inline const QString ranking = QStringLiteral(u"\\data\\排名.txt");
inline const QString judge_photos = QStringLiteral(u"\\评委照片\\");
inline const QString contestant_photos = QStringLiteral(u"\\选手照片\\");
inline const QString custom_cover = QStringLiteral(u"\\自定义封面.jpg");
} // namespace paths

// Line and field separators of the record text files.
inline const QString line_break = QStringLiteral(u"\r\n");
inline const QString field_separator = QStringLiteral(u"#");
// The same as the bytes they are in every data file.
inline constexpr QByteArrayView line_break_bytes("\r\n");
inline constexpr QByteArrayView field_separator_bytes("#");

QString data_path(const QString &relativePath);
QString program_data_path(const QString &relativePath);
// The bytes of a list or rules file, without a UTF-8 byte-order mark at its
// start; a missing file gives empty bytes. The mark is no part of the text,
// so it is never shown, counted as a field or saved back.
QByteArray read_text_file_bytes(const QString &fullPath);
// The whole file as text, read_text_file_bytes decoded; a missing file gives
// the empty text.
QString read_whole_text(const QString &fullPath);
// read_whole_text of data_path, split at CR LF (no lines for an empty file).
QStringList read_list_lines(const QString &relativePath);
QStringList split_fields(const QString &line);

// Record files on bytes, so that one line is found without decoding the
// others (rt::split_spans).
using ByteSpan = rt::ByteSpan;
// Every line as read_list_lines splits the text, an empty last one included;
// empty bytes hold no line.
std::vector<ByteSpan> line_spans(QByteArrayView bytes);
// Byte range [begin, end) of line `lineNumber` (1-based) without its CR LF;
// none when there is no such line (empty bytes hold no line). With
// `lineCount` the search goes on to the end and counts the lines as
// read_list_lines gives them.
std::optional<ByteSpan> line_span(const QByteArray &bytes, qsizetype lineNumber,
                                  qsizetype *lineCount = nullptr);
// Line `lineNumber` (1-based) decoded alone; none when there is no such line.
std::optional<QString> list_line(const QByteArray &bytes, qsizetype lineNumber,
                                 qsizetype *lineCount = nullptr);
// The whole file at data_path, atomically. Gives whether it was written.
bool write_whole_text(const QString &relativePath, const QString &text);
// The same, and on failure the "错误" message naming the file, shown over `owner`.
bool write_whole_text_or_report(QWidget *owner, const QString &relativePath, const QString &text);
// The same for bytes that are already encoded (a file changed in place).
bool write_whole_bytes_or_report(QWidget *owner, const QString &relativePath, const QByteArray &bytes);
// The bytes of a picture or photo file under the base folder: empty when
// missing, not a regular file or over rt::picture_file_cap, and for an empty path.
QByteArray read_picture(const QString &relativePath);
// The relative path of the photo `fileName` in a photo folder
// (paths::judge_photos, paths::contestant_photos), or the empty path when the
// name is not a plain file name: one holding "/" or "\", or "." or "..",
// would lead out of the folder.
QString photo_path(const QString &photoFolder, const QString &fileName);

QString read_setting(const QString &section, const QString &key);
// The same, and on failure the "错误" message naming the settings file. A
// settings file that cannot be read (below) is never rewritten: the write is
// refused with the settings_fault_text message.
bool write_setting_or_report(QWidget *owner, const QString &section, const QString &key,
                             const QString &value);
// Several keys in one atomic write: all saved, or the file unchanged and a
// "错误" message shown.
bool write_settings_or_report(QWidget *owner, const QList<rt::IniValue> &values);
bool setting_is_yes(const QString &section, const QString &key);
qint32 setting_integer(const QString &section, const QString &key);
// Why the settings file cannot be read, if it cannot. A missing file, and a
// GBK file whatever it holds (blank, comments, sections of other programs,
// none of this program's sections), can be: it holds none of the settings
// that it does not show.
enum class SettingsFault {
    none,
    folder,       // a folder in the file's place
    special_file, // a FIFO, a device or the like
    too_large,    // over the read cap
    read_failed,  // a regular file that could not be read
    other_form,   // another encoding or CR-only line breaks (rt::ini_in_other_form)
};
SettingsFault settings_file_fault();
// When the settings file cannot be read: the settings_fault_text message
// shown over `owner`, and true, so that the caller saves nothing.
bool refuse_unreadable_settings(QWidget *owner);

// When the program may not write the data file (a read-only file): the
// message for a file that could not be saved, over `owner`, and true, so
// that the caller saves nothing.
bool refuse_protected_file(QWidget *owner, const QString &relativePath);

// The text of the "错误" message for a file that could not be saved.
QString write_failure_text(const QString &relativePath);
// The text of the "错误" message for a settings file the program cannot read:
// its full path, what is wrong with it and how to mend it.
QString settings_fault_text(SettingsFault fault);

// RecordTextFile: GBK text, lines separated by CR LF, fields by "#", read and
// written whole; read_list_lines and split_fields read it by position.

// One line of \data\评委.txt, fields by position; a missing field is empty.
struct JudgeEntry {
    QString number, name, title, photo_file;
    static JudgeEntry from_line(const QString &line);
};

// One line of \data\选手.txt.
struct ContestantEntry {
    QString number, name, unit, topic, photo_file;
    static ContestantEntry from_line(const QString &line);
};

// Sections and keys of \data\比赛信息.ini.
namespace ContestSettings {
inline const QString info = QStringLiteral(u"比赛信息");
inline const QString title = QStringLiteral(u"比赛名称");
inline const QString organiser = QStringLiteral(u"主办单位");
inline const QString show_judge_names = QStringLiteral(u"显示评委姓名");
inline const QString custom_cover = QStringLiteral(u"自定义封面");
inline const QString cover_shows_title = QStringLiteral(u"封面显示比赛名称");
inline const QString cover_shows_organiser = QStringLiteral(u"封面显示主办单位");
inline const QString stopwatch = QStringLiteral(u"是否计时");
inline const QString sizes = QStringLiteral(u"字号");
inline const QString title_size = QStringLiteral(u"主标题字号");
inline const QString organiser_size = QStringLiteral(u"副标题字号");
inline const QString ranking_size = QStringLiteral(u"排名字号");
inline const QString theme = QStringLiteral(u"界面风格");          // section and key
inline const QString startup_hint = QStringLiteral(u"启动提示");   // section and key
inline const QString rules_size = QStringLiteral(u"规则字号");     // section and key
} // namespace ContestSettings
