#include "inventory/placement.h"

#include "inventory/examine_panel.h"
#include "inventory/inventory_bar.h"
#include "inventory/parts.h"
#include "shell/operation_makers.h"

namespace velmora {

void addInventoryChildren(rt::Timeline& root, int firstScene, int lastScene) {
  root.place<InventoryBar>("pannals", firstScene, lastScene);
  root.place<ExaminePanel>("panel", firstScene, lastScene, {.x = ExaminePanel::kClosedX, .y = ExaminePanel::kOpenY});
  root.place<ItemProxy>("called", firstScene, lastScene, {.x = -500});
}

using Op = Operation;
using ops::eventAtPointer;
using ops::handler;
using ops::plain;

void addInventoryOperations(std::map<std::string, Op>& ops) {
  ops["subtakeInv"] = [](Ads& a, std::optional<int> id) {
    if (!id) {
      a.log().warn("subtakeInv needs an item id");
      return;
    }
    a.subtakeInv(*id);
  };
  // A tap on the bar clip of item N, as if the pointer went down on it.
  ops["pannalscontentclicks"] = [](Ads& a, std::optional<int> id) {
    a.pannalscontentclicks(eventAtPointer(a, id ? inv::itemClipOf(a, *id) : nullptr));
  };
  ops["btncloserfuns"] = handler<&Ads::btncloserfuns>();
  ops["hitfunscheck"] = handler<&Ads::hitfunscheck>();
  const std::pair<const char*, Op> plainOps[] = {
      {"funloop", plain<&Ads::funloop>()},
      {"inventrys", plain<&Ads::inventrys>()},
      {"showCountedItemCounts", plain<&Ads::showCountedItemCounts>()},
      {"restoreInventoryLayout", plain<&Ads::restoreInventoryLayout>()},
      {"allremovedfuns", plain<&Ads::allremovedfuns>()},
      {"gasfun", plain<&Ads::gasfun>()},
      {"obj2TakeFun", plain<&Ads::obj2TakeFun>()},
      {"eggfun", plain<&Ads::eggfun>()},
      {"bottlefun", plain<&Ads::bottlefun>()},
      {"toolfun", plain<&Ads::toolfun>()},
      {"octobusfun", plain<&Ads::octobusfun>()},
      {"gamefun", plain<&Ads::gamefun>()},
      {"stonefun", plain<&Ads::stonefun>()},
      {"juckfun", plain<&Ads::juckfun>()},
      {"blockfun", plain<&Ads::blockfun>()},
      {"obj26TakeFun", plain<&Ads::obj26TakeFun>()},
      {"bowlfun", plain<&Ads::bowlfun>()},
      {"clue2fun", plain<&Ads::clue2fun>()},
      {"clue1fun", plain<&Ads::clue1fun>()},
      {"greenbottlefun", plain<&Ads::greenbottlefun>()},
      {"glassfun1", plain<&Ads::glassfun1>()},
      {"RoundStartFun1", plain<&Ads::RoundStartFun1>()},
      {"SymbolStartFun1", plain<&Ads::SymbolStartFun1>()},
      {"StickStartFun1", plain<&Ads::StickStartFun1>()},
      {"NailStartFun1", plain<&Ads::NailStartFun1>()},
      {"RoundtextFun", plain<&Ads::RoundtextFun>()},
      {"SymboltextFun", plain<&Ads::SymboltextFun>()},
      {"SticktextFun", plain<&Ads::SticktextFun>()},
      {"NailtextFun", plain<&Ads::NailtextFun>()},
      {"RoundCountFun1", plain<&Ads::RoundCountFun1>()},
      {"SymbolCountFun1", plain<&Ads::SymbolCountFun1>()},
      {"StickCountFun1", plain<&Ads::StickCountFun1>()},
      {"NailCountFun1", plain<&Ads::NailCountFun1>()},
      {"RoundCountFun2", plain<&Ads::RoundCountFun2>()},
      {"SymbolCountFun2", plain<&Ads::SymbolCountFun2>()},
      {"StickCountFun2", plain<&Ads::StickCountFun2>()},
      {"NailCountFun2", plain<&Ads::NailCountFun2>()},
      {"RoundTakeFun", plain<&Ads::RoundTakeFun>()},
      {"SymbolTakeFun", plain<&Ads::SymbolTakeFun>()},
      {"boolabcdstru", plain<&Ads::boolabcdstru>()},
      {"coomonremo", plain<&Ads::coomonremo>()},
      {"allhidefun", plain<&Ads::allhidefun>()},
      {"showobjects", plain<&Ads::showobjects>()},
      {"Round_Fun", plain<&Ads::Round_Fun>()},
      {"checkfun", plain<&Ads::checkfun>()},
      {"glassfun", plain<&Ads::glassfun>()},
      {"usifun", plain<&Ads::usifun>()},
  };
  for (const auto& [name, op] : plainOps) ops[name] = op;
}

}  // namespace velmora
