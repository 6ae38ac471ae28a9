#include "platform/ui/ToolkitTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform::ui {

void installRussianToolkitTexts() {
  auto* app = QCoreApplication::instance();
  if (!app || app->findChild<QTranslator*>(QStringLiteral("qtbase_ru"), Qt::FindDirectChildrenOnly)) return;
  auto* translator = new QTranslator(app);
  translator->setObjectName(QStringLiteral("qtbase_ru"));
  if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
  else
    delete translator;
}

}  // namespace platform::ui
