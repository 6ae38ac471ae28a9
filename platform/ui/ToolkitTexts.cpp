#include "platform/ui/ToolkitTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstring>

namespace platform::ui {

namespace {

// The toolkit's texts that the installed Russian translation of Qt leaves in English (the file
// dialog's type of a folder), by context and English text as the toolkit asks for them.
struct Text {
  const char* context;
  const char* english;
  const char16_t* russian;
};
constexpr Text kTexts[] = {
    {"QAbstractFileIconProvider", "Folder", u"Папка"},
};

// Answers the texts of the table; every other text is left to the translators installed before.
class MissingTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* english, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (!context || !english) return QString();
    for (const Text& t : kTexts)
      if (std::strcmp(t.context, context) == 0 && std::strcmp(t.english, english) == 0)
        return QString::fromUtf16(t.russian);
    return QString();
  }
  bool isEmpty() const override { return false; }
};

}  // namespace

void installRussianToolkitTexts() {
  auto* app = QCoreApplication::instance();
  if (!app || app->findChild<QTranslator*>(QStringLiteral("ostrim_ru"), Qt::FindDirectChildrenOnly)) return;
  auto* translator = new QTranslator(app);
  translator->setObjectName(QStringLiteral("qtbase_ru"));
  if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
  else
    delete translator;
  // Installed after Qt's, so it is asked first.
  auto* own = new MissingTexts(app);
  own->setObjectName(QStringLiteral("ostrim_ru"));
  QCoreApplication::installTranslator(own);
}

}  // namespace platform::ui
