/*
 * Puts the inventory's three clips on the root timeline and builds the table through which
 * inventory methods are run by name. Each entry takes the root and an optional item id and ends in
 * a call to an InventoryRoot method. The table is built at the first request for it and shared
 * from then on, so it holds no state of one particular root.
 */
#include "inventory/placement.h"

#include "inventory/examine_panel.h"
#include "inventory/inventory_bar.h"
#include "inventory/parts.h"
#include "runtime/operations.h"

namespace velmora {

void addInventoryChildren(rt::Timeline& root, int firstScene, int lastScene) {
  // The name and the type both matter: funloop and restoreInventoryLayout look this child up as an
  // InventoryBar called `pannals`, and inventrys finds the close button as `panel.btn`.
  root.place<InventoryBar>("pannals", firstScene, lastScene);
  root.place<ExaminePanel>("panel", firstScene, lastScene, {.x = ExaminePanel::kClosedX, .y = ExaminePanel::kOpenY});
  // The same x to which the end of the fly-in in subtakeInv sends the proxy back; change the two
  // together.
  root.place<ItemProxy>("called", firstScene, lastScene, {.x = -500});
}

using Op = InventoryOperation;
using rt::eventAtPointer;
using rt::handler;
using rt::plain;

namespace {
std::map<std::string, Op> makeInventoryOperations() {
  std::map<std::string, Op> ops;
  ops["subtakeInv"] = [](InventoryRoot& a, std::optional<int> id) {
    // The id is optional for an operation but not for subtakeInv, so a call without one ends here
    // with a warning.
    if (!id) {
      a.log().warn("subtakeInv needs an item id");
      return;
    }
    // Only presence was checked above; subtakeInv itself refuses an id below 1 or above `total` or
    // kItemCount.
    a.subtakeInv(*id);
  };
  // A tap on the bar clip of item N, as if the pointer went down on it.
  ops["pannalscontentclicks"] = [](InventoryRoot& a, std::optional<int> id) {
    a.pannalscontentclicks(eventAtPointer(a, id ? inv::itemClipOf(a, *id) : nullptr));
  };
  ops["btncloserfuns"] = handler<&InventoryRoot::btncloserfuns>();
  ops["hitfunscheck"] = handler<&InventoryRoot::hitfunscheck>();
  // The method is a template argument, so a misspelt one does not compile, while a misspelt name
  // string does and leaves the operation unreachable under its right name. Methods that use up an
  // item need no id here, as each has its own built in: gasfun removes item 1.
  const std::pair<const char*, Op> plainOps[] = {
      {"funloop", plain<&InventoryRoot::funloop>()},
      {"inventrys", plain<&InventoryRoot::inventrys>()},
      {"showCountedItemCounts", plain<&InventoryRoot::showCountedItemCounts>()},
      {"restoreInventoryLayout", plain<&InventoryRoot::restoreInventoryLayout>()},
      {"gasfun", plain<&InventoryRoot::gasfun>()},
      {"obj2TakeFun", plain<&InventoryRoot::obj2TakeFun>()},
      {"eggfun", plain<&InventoryRoot::eggfun>()},
      {"bottlefun", plain<&InventoryRoot::bottlefun>()},
      {"toolfun", plain<&InventoryRoot::toolfun>()},
      {"octobusfun", plain<&InventoryRoot::octobusfun>()},
      {"gamefun", plain<&InventoryRoot::gamefun>()},
      {"stonefun", plain<&InventoryRoot::stonefun>()},
      {"juckfun", plain<&InventoryRoot::juckfun>()},
      {"blockfun", plain<&InventoryRoot::blockfun>()},
      {"obj26TakeFun", plain<&InventoryRoot::obj26TakeFun>()},
      {"bowlfun", plain<&InventoryRoot::bowlfun>()},
      {"clue2fun", plain<&InventoryRoot::clue2fun>()},
      {"clue1fun", plain<&InventoryRoot::clue1fun>()},
      {"greenbottlefun", plain<&InventoryRoot::greenbottlefun>()},
      {"glassfun1", plain<&InventoryRoot::glassfun1>()},
      {"RoundStartFun1", plain<&InventoryRoot::RoundStartFun1>()},
      {"SymbolStartFun1", plain<&InventoryRoot::SymbolStartFun1>()},
      {"StickStartFun1", plain<&InventoryRoot::StickStartFun1>()},
      {"NailStartFun1", plain<&InventoryRoot::NailStartFun1>()},
      {"RoundtextFun", plain<&InventoryRoot::RoundtextFun>()},
      {"SymboltextFun", plain<&InventoryRoot::SymboltextFun>()},
      {"SticktextFun", plain<&InventoryRoot::SticktextFun>()},
      {"NailtextFun", plain<&InventoryRoot::NailtextFun>()},
      {"RoundCountFun1", plain<&InventoryRoot::RoundCountFun1>()},
      {"SymbolCountFun1", plain<&InventoryRoot::SymbolCountFun1>()},
      {"StickCountFun1", plain<&InventoryRoot::StickCountFun1>()},
      {"NailCountFun1", plain<&InventoryRoot::NailCountFun1>()},
      {"RoundCountFun2", plain<&InventoryRoot::RoundCountFun2>()},
      {"SymbolCountFun2", plain<&InventoryRoot::SymbolCountFun2>()},
      {"StickCountFun2", plain<&InventoryRoot::StickCountFun2>()},
      {"NailCountFun2", plain<&InventoryRoot::NailCountFun2>()},
      {"RoundTakeFun", plain<&InventoryRoot::RoundTakeFun>()},
      {"SymbolTakeFun", plain<&InventoryRoot::SymbolTakeFun>()},
      {"boolabcdstru", plain<&InventoryRoot::boolabcdstru>()},
      {"coomonremo", plain<&InventoryRoot::coomonremo>()},
      {"allhidefun", plain<&InventoryRoot::allhidefun>()},
      {"showobjects", plain<&InventoryRoot::showobjects>()},
      {"Round_Fun", plain<&InventoryRoot::Round_Fun>()},
      {"checkfun", plain<&InventoryRoot::checkfun>()},
      {"glassfun", plain<&InventoryRoot::glassfun>()},
      {"usifun", plain<&InventoryRoot::usifun>()},
  };
  // Assignment lets a later entry replace an earlier one of the same name without notice, so names
  // must stay unique across this table and the entries above.
  for (const auto& [name, op] : plainOps) ops[name] = op;
  return ops;
}
}  // namespace

const std::map<std::string, InventoryOperation>& inventoryOperations() {
  // Built once, on the first call; the returned reference stays valid until the program ends.
  static const std::map<std::string, InventoryOperation> ops = makeInventoryOperations();
  return ops;
}

}  // namespace velmora
