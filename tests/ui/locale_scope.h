#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace rlc {

// The regional settings the window reads at its next locale change, for as long as it lives.
class LocaleScope {
 public:
  explicit LocaleScope(const char* locale) : old_(qgetenv("LC_ALL")) { qputenv("LC_ALL", locale); }
  ~LocaleScope() { qputenv("LC_ALL", old_); }

 private:
  QByteArray old_;
};

}  // namespace rlc
