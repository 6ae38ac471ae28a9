#include "attributes/ByName.h"

#include "frame/vb/Number.h"
#include "platform/core/Error.h"

namespace attributes {

namespace {
[[noreturn]] void throwTypeMismatch() {
  throw platform::Error(QStringLiteral("Несоответствие типа"), kErrTypeMismatch);
}
}  // namespace

QString ToText(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return QString();
  switch (value.typeId()) {
    case QMetaType::QString:
      return value.toString();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return QString::number(value.toLongLong());
    case QMetaType::ULongLong:
      return QString::number(value.toULongLong());
    case QMetaType::Double:
      return vb::CStrDbl(value.toDouble());
    case QMetaType::Float:
      return vb::CStrSng(value.toFloat());
    default:
      throwTypeMismatch();
  }
}

QStringList ToTextArray(const QVariant& value) {
  if (value.typeId() == QMetaType::QStringList) return value.toStringList();
  if (value.typeId() == QMetaType::QVariantList) {
    QStringList out;
    for (const QVariant& v : value.toList()) {
      if (v.typeId() != QMetaType::QString) throwTypeMismatch();
      out.append(v.toString());
    }
    return out;
  }
  throwTypeMismatch();
}

namespace detail {

void ThrowNoMember(const QString& className, const QString& name) {
  throw platform::Error(QStringLiteral("%1: нет свойства или метода \"%2\"").arg(className, name),
                        kErrNoMember);
}

void ThrowNotReadable(const QString& className, const QString& name) {
  throw platform::Error(QStringLiteral("%1: \"%2\" не читается как свойство").arg(className, name),
                        kErrNoMember);
}

void ThrowReadOnly(const QString& className, const QString& name) {
  throw platform::Error(QStringLiteral("%1: свойство \"%2\" только для чтения").arg(className, name),
                        kErrReadOnly);
}

void ThrowNotMethod(const QString& className, const QString& name) {
  throw platform::Error(QStringLiteral("%1: \"%2\" не метод").arg(className, name), kErrNoMember);
}

void ThrowArgCount(const QString& className, const QString& name, int expected, qsizetype given) {
  throw platform::Error(QStringLiteral("%1: метод \"%2\" принимает аргументов: %3, передано: %4")
                            .arg(className, name)
                            .arg(expected)
                            .arg(given),
                        kErrArgCount);
}

}  // namespace detail

}  // namespace attributes
