#pragma once
// The inputs kept for a fuzz target, for the tests that run them through its harness: the seeds
// (fuzz/seeds/<target>) and every input that once failed, kept once its fault was mended
// (fuzz/regressions/<target>). Files in name order, each with its name and bytes.
//
// Only the tests include this (it uses GoogleTest); the fuzz targets do not.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "testsupport/TestSupport.h"

namespace fuzzing {

struct KeptInput {
  QString name;  // "regressions/formula/deep-parentheses"
  QByteArray bytes;
};

inline std::vector<KeptInput> keptInputs(const char* target) {
  std::vector<KeptInput> out;
  for (const char* kind : {"seeds", "regressions"}) {
    const QString folder =
        QStringLiteral("%1/fuzz/%2/%3")
            .arg(testsupport::sourceDir(), QString::fromLatin1(kind), QString::fromLatin1(target));
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
      QFile f(folder + u'/' + name);
      if (f.open(QIODevice::ReadOnly))
        out.push_back(
            {QStringLiteral("%1/%2/%3").arg(QString::fromLatin1(kind), QString::fromLatin1(target), name),
             f.readAll()});
    }
  }
  return out;
}

// Runs every kept input of `target` through `run` (a harness's run): each must give no finding.
inline void expectKeptInputsPass(const char* target, const std::function<QString(const QByteArray&)>& run) {
  const std::vector<KeptInput> inputs = keptInputs(target);
  ASSERT_FALSE(inputs.empty()) << "no kept inputs of " << target;
  for (const KeptInput& input : inputs) {
    SCOPED_TRACE(input.name.toStdString());
    EXPECT_EQ(run(input.bytes).toStdString(), "");
  }
}

}  // namespace fuzzing
