/*
 * Turns backslash-led relative paths into disk paths and reads list, rules, picture and settings
 * files as bytes or decoded text. It writes them back whole and reports failures with "错误"
 * messages. Settings writes first check settings_file_fault, so a file the program cannot read is
 * never rewritten. Record lines can be found by byte span, so only the one wanted line is decoded.
 */
#include "shell/data_files.h"

#include "runtime/controls.h"
#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/text.h"

#include <QFileInfo>

QString data_path(const QString &relativePath)
{
    // rt::base_folder is asked anew at each call, so a change of the current folder takes effect
    // on the next access.
    return rt::disk_path(rt::base_folder(), relativePath);
}

QString program_data_path(const QString &relativePath)
{
    return rt::disk_path(rt::program_folder(), relativePath);
}

QByteArray read_text_file_bytes(const QString &fullPath)
{
    // Every text read passes through here, so a byte-order mark never reaches decoding, line spans
    // or field splitting.
    return rt::without_byte_order_mark(rt::read_file_bytes(fullPath));
}

QString read_whole_text(const QString &fullPath)
{
    return rt::decode_text(read_text_file_bytes(fullPath));
}

QStringList read_list_lines(const QString &relativePath)
{
    return rt::split_text(read_whole_text(data_path(relativePath)), line_break);
}

QStringList split_fields(const QString &line)
{
    return rt::split_text(line, field_separator);
}

std::vector<ByteSpan> line_spans(QByteArrayView bytes)
{
    return rt::split_spans(bytes, line_break_bytes);
}

std::optional<ByteSpan> line_span(const QByteArray &bytes, qsizetype lineNumber,
                                  qsizetype *lineCount)
{
    // Passing lineCount makes the search run to the end of the bytes rather than stopping at the
    // wanted line.
    return rt::span_at(bytes, line_break_bytes, lineNumber, lineCount);
}

std::optional<QString> list_line(const QByteArray &bytes, qsizetype lineNumber, qsizetype *lineCount)
{
    const std::optional<ByteSpan> span = line_span(bytes, lineNumber, lineCount);
    if (!span)
        return std::nullopt;
    return rt::decode_text(bytes.sliced(span->begin, span->end - span->begin));
}

bool write_whole_text(const QString &relativePath, const QString &text)
{
    return rt::write_file_bytes(data_path(relativePath), rt::encode_text(text));
}

QString write_failure_text(const QString &relativePath)
{
    return QStringLiteral(u"无法保存文件：") + data_path(relativePath);
}

QString settings_fault_text(SettingsFault fault)
{
    const QString head = QStringLiteral(u"无法读取设置文件：") + data_path(paths::settings) + u'\n';
    QString what;
    switch (fault) {
    // Falls through, so both enumerators give the message for a file in another form.
    case SettingsFault::none: // never shown: a readable file has no message
    case SettingsFault::other_form:
        return head
               + QStringLiteral(u"请用文本编辑器把它另存为 GBK 编码、CR LF 换行的文本文件，"
                                u"再重新启动程序。在此之前，程序不会改写这个文件。");
    case SettingsFault::folder:
        what = QStringLiteral(u"它是一个文件夹，不是设置文件。");
        break;
    case SettingsFault::special_file:
        what = QStringLiteral(u"它不是普通文件，而是管道、设备之类的特殊文件。");
        break;
    case SettingsFault::too_large:
        // The cap is shown in whole MiB, rounded down by the integer division.
        what = QStringLiteral(u"它大于 ") + rt::integer_text(rt::text_file_cap / (1024 * 1024))
               + QStringLiteral(u" MB，不是设置文件。");
        break;
    case SettingsFault::read_failed:
        what = QStringLiteral(u"程序读不出它的内容，可能是没有读取它的权限。");
        break;
    }
    // The head already ends in a newline, so the reason and the advice follow on the message's
    // second line.
    return head + what
           + QStringLiteral(u"请把它移走，或者换成本比赛的设置文件，再重新启动程序。"
                            u"在此之前，程序不会保存设置。");
}

bool write_whole_text_or_report(QWidget *owner, const QString &relativePath, const QString &text)
{
    return write_whole_bytes_or_report(owner, relativePath, rt::encode_text(text));
}

bool write_whole_bytes_or_report(QWidget *owner, const QString &relativePath, const QByteArray &bytes)
{
    if (rt::write_file_bytes(data_path(relativePath), bytes))
        return true;
    rt::show_message(owner, write_failure_text(relativePath), QStringLiteral(u"错误"));
    return false;
}

QByteArray read_picture(const QString &relativePath)
{
    // An empty path returns before any path is built, so the base folder itself is never read as a
    // picture.
    if (relativePath.isEmpty())
        return {};
    return rt::read_file_bytes(data_path(relativePath), rt::picture_file_cap);
}

QString photo_path(const QString &photoFolder, const QString &fileName)
{
    // The name is rejected before it is joined, so a field such as "..\x.jpg" never leaves the
    // photo folder.
    if (fileName.isEmpty() || fileName == u"." || fileName == u".." || fileName.contains(u'/')
        || fileName.contains(u'\\'))
        return {};
    return photoFolder + fileName;
}

QString read_setting(const QString &section, const QString &key)
{
    return rt::ini_read(data_path(paths::settings), section, key);
}

namespace {

// What lies at the settings file's place when it could not be read.
SettingsFault fault_of_entry(const QString &path)
{
    const QFileInfo entry(path);
    // The order matters: a folder is checked first, then any other non-regular entry, then the
    // size. Only a regular file within the cap is reported as unreadable.
    if (entry.isDir())
        return SettingsFault::folder;
    if (!entry.isFile())
        return SettingsFault::special_file;
    if (entry.size() > rt::text_file_cap)
        return SettingsFault::too_large;
    return SettingsFault::read_failed;
}

} // namespace

SettingsFault settings_file_fault()
{
    const QString path = data_path(paths::settings);
    // No content here means the read itself failed, and fault_of_entry then looks at what lies at
    // the path to say why.
    const std::optional<QByteArray> content = rt::read_file_for_update(path);
    if (!content)
        return fault_of_entry(path);
    using namespace ContestSettings;
    // Any section the program writes counts: the rules editor alone, for
    // one, makes a file that holds nothing but [规则字号].
    const QStringList sections{info, sizes, theme, startup_hint, rules_size};
    return rt::ini_in_other_form(*content, sections) ? SettingsFault::other_form : SettingsFault::none;
}

bool write_setting_or_report(QWidget *owner, const QString &section, const QString &key,
                             const QString &value)
{
    // A single value goes through the batch path, so it meets the same refusal of an unreadable
    // file and the same single write.
    return write_settings_or_report(owner, {{section, key, value}});
}

bool refuse_protected_file(QWidget *owner, const QString &relativePath)
{
    // Checked before anything is written, so a caller such as the rules editor can refuse all its
    // files at once.
    if (rt::may_write_file(data_path(relativePath)))
        return false;
    rt::show_message(owner, write_failure_text(relativePath), QStringLiteral(u"错误"));
    return true;
}

bool refuse_unreadable_settings(QWidget *owner)
{
    // Checked at every write, so a file mended during the session is saved again.
    const SettingsFault fault = settings_file_fault();
    if (fault == SettingsFault::none)
        return false;
    rt::show_message(owner, settings_fault_text(fault), QStringLiteral(u"错误"));
    return true;
}

bool write_settings_or_report(QWidget *owner, const QList<rt::IniValue> &values)
{
    // The refusal comes before ini_write_all, so an unreadable file keeps every byte.
    if (refuse_unreadable_settings(owner))
        return false;
    if (rt::ini_write_all(data_path(paths::settings), values))
        return true;
    rt::show_message(owner, write_failure_text(paths::settings), QStringLiteral(u"错误"));
    return false;
}

bool setting_is_yes(const QString &section, const QString &key)
{
    return rt::text_is_yes(read_setting(section, key));
}

qint32 setting_integer(const QString &section, const QString &key)
{
    // A missing or non-numeric value gives whatever rt::to_integer makes of that text; no error is
    // shown.
    return rt::to_integer(read_setting(section, key));
}

JudgeEntry JudgeEntry::from_line(const QString &line)
{
    const QStringList fields = split_fields(line);
    return {rt::item_at(fields, 1), rt::item_at(fields, 2), rt::item_at(fields, 3),
            rt::item_at(fields, 4)};
}

ContestantEntry ContestantEntry::from_line(const QString &line)
{
    const QStringList fields = split_fields(line);
    return {rt::item_at(fields, 1), rt::item_at(fields, 2), rt::item_at(fields, 3),
            rt::item_at(fields, 4), rt::item_at(fields, 5)};
}
