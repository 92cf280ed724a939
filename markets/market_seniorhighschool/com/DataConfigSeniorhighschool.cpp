/*
 * Seeds storage on a first run and leaves later runs' values untouched.
 */
#include "com/DataConfigSeniorhighschool.h"

#include "host/services/storage.h"

namespace town::seniorhighschool {

void DataConfigSeniorhighschool::run() {
  if (!ST.has(kFirstEnterKey)) ST.setNumber(kFirstEnterKey, 1);
}

}  // namespace town::seniorhighschool
