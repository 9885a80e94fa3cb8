/*
 * Parses bytes into lines that each keep their original terminator, holding a leading UTF-8
 * byte-order mark apart, and serializes them back unchanged. Lookups classify lines through
 * ClassifyIniLine each time they look. Find gives a section's header and end, FindKey searches
 * inside that span, and Value, SetValue, KeyNames and RemoveKey build on those two. Changes
 * insert, replace or erase whole lines, and any line they write gets a CRLF end.
 */
#include "support/reference_ini_document.h"

#include "platform/ini_document.h"

namespace {

// Appended rather than joined with "+": GCC 12 warns falsely about
// overlapping copies in `"[" + text` when optimising.
std::string Joined(std::string_view a, std::string_view b, std::string_view c) {
    std::string text(a);
    text.append(b).append(c);
    return text;
}

bool IsSection(const std::string& line) {
    return ClassifyIniLine(line).kind == IniLineKind::Section;
}

} // namespace

ReferenceIniDocument ReferenceIniDocument::Parse(std::string_view bytes) {
    ReferenceIniDocument document;
    // Only a mark at the very start is kept apart; the same bytes anywhere else stay in the line
    // text.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        document.mark_ = bytes.substr(0, 3);
        bytes.remove_prefix(3);
    }
    while (!bytes.empty()) {
        const IniLineSpan line = FirstIniLine(bytes);
        document.lines_.push_back({std::string(bytes.substr(0, line.length)), line.end});
        // FirstIniLine gives the length without the terminator, so skipping length plus 2, 1 or 0
        // bytes reaches the next line. A final line with no terminator gets None, and Serialize
        // then writes nothing after it, so the bytes round-trip.
        const std::size_t endLength = line.end == IniLineEnd::CrLf ? 2
                                      : line.end == IniLineEnd::Lf ? 1
                                                                   : 0;
        bytes.remove_prefix(line.length + endLength);
    }
    return document;
}

std::string ReferenceIniDocument::Serialize() const {
    std::string bytes = mark_;
    for (const Line& line : lines_) {
        bytes += line.text;
        bytes += line.end == IniLineEnd::CrLf ? "\r\n" : line.end == IniLineEnd::Lf ? "\n" : "";
    }
    return bytes;
}

std::vector<std::string> ReferenceIniDocument::SectionNames() const {
    std::vector<std::string> names;
    for (const Line& line : lines_) {
        const IniLine read = ClassifyIniLine(line.text);
        if (read.kind == IniLineKind::Section && !read.name.empty()) {
            names.emplace_back(read.name);
        }
    }
    return names;
}

std::optional<ReferenceIniDocument::Span>
ReferenceIniDocument::Find(std::string_view section) const {
    section = TrimIniBlanks(section);
    // A name that is empty after trimming matches nothing, and the loop condition ends the search
    // at once. Only the first header of that name is used, so later sections with the same name
    // are never reached.
    for (std::size_t i = 0; i < lines_.size() && !section.empty(); ++i) {
        const IniLine read = ClassifyIniLine(lines_[i].text);
        if (read.kind == IniLineKind::Section && SameIniName(read.name, section)) {
            std::size_t end = i + 1;
            // The section ends at the next section line of any name, even an empty one. For
            // example, headers at 0 and 4 give Span{0, 4}.
            while (end < lines_.size() && !IsSection(lines_[end].text)) {
                ++end;
            }
            return Span{i, end};
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> ReferenceIniDocument::FindKey(const Span& span,
                                                         std::string_view key) const {
    key = TrimIniBlanks(key);
    // Starting after the header keeps the header from being taken for a key, and the first
    // matching key wins.
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        const IniLine read = ClassifyIniLine(lines_[i].text);
        if (read.kind == IniLineKind::Key && SameIniName(read.name, key)) {
            return i;
        }
    }
    return std::nullopt;
}

std::vector<std::string> ReferenceIniDocument::KeyNames(std::string_view section) const {
    std::vector<std::string> names;
    if (const auto span = Find(section)) {
        for (std::size_t i = span->header + 1; i < span->end; ++i) {
            const IniLine read = ClassifyIniLine(lines_[i].text);
            if (read.kind == IniLineKind::Key) {
                // Unlike SectionNames, empty names are kept, and a repeated key is listed once for
                // each line.
                names.emplace_back(read.name);
            }
        }
    }
    return names;
}

std::optional<std::string> ReferenceIniDocument::Value(std::string_view section,
                                                       std::string_view key) const {
    const auto span = Find(section);
    const auto at = span ? FindKey(*span, key) : std::nullopt;
    if (!at) {
        return std::nullopt;
    }
    // A missing section or key gives nullopt rather than an empty string, and a found value is
    // passed through UnquoteIniValue.
    return std::string(UnquoteIniValue(ClassifyIniLine(lines_[*at].text).value));
}

// A line that gets a successor needs an end of its own.
void ReferenceIniDocument::Insert(std::size_t at, std::string text) {
    // Without this, a last line with no terminator would run into the new one on Serialize, so
    // "a=1" and "b=2" would come out as "a=1b=2". The value of at must be at most lines_.size().
    if (at > 0 && lines_[at - 1].end == IniLineEnd::None) {
        lines_[at - 1].end = IniLineEnd::CrLf;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  Line{std::move(text), IniLineEnd::CrLf});
}

bool ReferenceIniDocument::SetValue(std::string_view section, std::string_view key,
                                    std::string_view value) {
    if (!IniDocument::CanStore(section, key, value)) {
        return false;
    }
    // The key is trimmed, but the value is written exactly as given.
    const std::string line = Joined(TrimIniBlanks(key), "=", value);
    const auto span = Find(section);
    if (!span) {
        // A missing section is appended at the end, with the key as its only line.
        Insert(lines_.size(), Joined("[", TrimIniBlanks(section), "]"));
        Insert(lines_.size(), line);
        return true;
    }
    if (const auto at = FindKey(*span, key)) {
        // The name text already in the file is kept in place of the caller's key, so its spelling
        // survives. The line's end becomes CRLF even if it had none.
        const std::string stored(ClassifyIniLine(lines_[*at].text).name);
        lines_[*at] = {Joined(stored, "=", value), IniLineEnd::CrLf};
        return true;
    }
    // A new key goes after the section's last key line, or right after the header when there are
    // none, so the section's later non-key lines stay below it. For example, with the header at 2,
    // keys at 3 and 5 and another line at 6, the new line goes in at 6.
    std::size_t after = span->header;
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
        if (ClassifyIniLine(lines_[i].text).kind == IniLineKind::Key) {
            after = i;
        }
    }
    Insert(after + 1, line);
    return true;
}

bool ReferenceIniDocument::RemoveKey(std::string_view section, std::string_view key) {
    const auto span = Find(section);
    const auto at = span ? FindKey(*span, key) : std::nullopt;
    if (!at) {
        return false;
    }
    // Only the key line is erased, and a section header left with no keys remains.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*at));
    return true;
}
