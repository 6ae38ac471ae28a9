#pragma once
// The texts a read of many rows meets again and again (a project, an organisation code, a date in
// every row of a register): each distinct text is made once and shared by every row that holds
// it (Connection::Row::value with a pool), so that a long read keeps one copy of each instead of
// one per row.

#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform::db {

class TextInterner {
 public:
  // The text of these UTF-8 bytes, made at their first sight.
  QString text(std::string_view utf8) {
    if (const auto found = m_texts.find(utf8); found != m_texts.end()) return found->second;
    const QString made = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    m_texts.emplace(std::string(utf8), made);
    return made;
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view bytes) const noexcept { return std::hash<std::string_view>{}(bytes); }
  };
  std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_texts;
};

}  // namespace platform::db
