/*
 * Keeps a process-wide map from class name to shared table, created at first use in tables();
 * lookup reads it and RuntimeNewObject makes objects through the found table's maker.
 */
#include "platform/runtime/ClassRegistry.h"

#include <map>

#include "platform/runtime/NilObjectException.h"

namespace platform {

namespace {
std::map<String, std::shared_ptr<const ClassTable>>& tables() {
  static std::map<String, std::shared_ptr<const ClassTable>> all;
  return all;
}
}  // namespace

void ClassRegistry::registerTable(std::shared_ptr<const ClassTable> table) {
  // A null table is skipped; operator[] overwrites a table already kept under that name.
  if (table) tables()[table->name] = std::move(table);
}

const ClassTable* ClassRegistry::lookup(const String& name) {
  auto it = tables().find(name);
  return it == tables().end() ? nullptr : it->second.get();
}

std::unique_ptr<Object> ClassRegistry::RuntimeNewObject(const String& name) {
  const ClassTable* table = lookup(name);
  if (!table || !table->make) throw NilObjectException("no class " + name + " to make an object of");
  std::unique_ptr<Object> object = table->make();
  if (!object) throw NilObjectException("the class " + name + " made no object");
  return object;
}

void ClassRegistry::clear() { tables().clear(); }

}  // namespace platform
