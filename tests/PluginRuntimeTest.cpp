// The shell plug-in's entry table: bound by name in table order, and a call
// through an entry that was not found raises, never crashes.
#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/FunctionNotFoundException.h"
#include "platform/process/PluginRuntime.h"
#include "platform/process/Shell.h"
#include "platform/process/ShellPlugin.h"

using namespace platform;

namespace {

// The entry table is static state that tests unbind or reset. Each test therefore starts from a
// fully bound table, and TearDown drops the lookup observer and binds again so that later tests
// see all entries.
class PluginEntries : public ::testing::Test {
 protected:
  void SetUp() override { PluginRuntime::InitPluginEntrypoints(); }
  void TearDown() override {
    PluginRuntime::lookupObserver() = nullptr;
    PluginRuntime::InitPluginEntrypoints();
  }
};

TEST_F(PluginEntries, BindingLooksUpEveryNameInTableOrder) {
  StringList looked;
  // Every name the binder looks up is recorded. `reset` then forces a fresh bind, so the lookups
  // happen while the observer is set.
  PluginRuntime::lookupObserver() = [&looked](const String& name) { looked.push_back(name); };
  PluginRuntime::reset();
  PluginRuntime::InitPluginEntrypoints();
  const StringList expected(PluginRuntime::entryNames().begin(), PluginRuntime::entryNames().end());
  // The names the plug-in exports, exactly; spot checks across the table.
  EXPECT_EQ(expected[0], "Shell.__init");
  EXPECT_EQ(expected[2], "Shell.Execute(command as String)");
  EXPECT_EQ(expected[3], "Shell.Execute(command as String, parameters as String)");
  EXPECT_EQ(expected[4], "Shell.ReadAll() as String");
  EXPECT_EQ(expected[9], "Shell.Result.Get");
  EXPECT_EQ(expected[10], "Shell.Mode.Set");
  EXPECT_EQ(expected[12], "Shell.Canonical.Set");
  // Equal lists prove each entry name was looked up exactly once, in table order, with none extra.
  EXPECT_EQ(looked, expected);
  for (int i = 0; i < PluginRuntime::kEntryCount; ++i) EXPECT_TRUE(PluginRuntime::isBound(i)) << expected[i];
}

TEST_F(PluginEntries, PluginIsFoundByNameOnly) {
  EXPECT_NE(PluginRuntime::RuntimeLoadPlugin("RBShell.xojo_plugin:0"), nullptr);
  EXPECT_EQ(PluginRuntime::RuntimeLoadPlugin("Other.xojo_plugin:0"), nullptr);
  const LinkedPlugin* plugin = PluginRuntime::RuntimeLoadPlugin("RBShell.xojo_plugin:0");
  EXPECT_FALSE(PluginRuntime::RuntimeLookupPluginEntrypoint(plugin, "Shell.Missing"));
  EXPECT_FALSE(PluginRuntime::RuntimeLookupPluginEntrypoint(nullptr, "Shell.__init"));
  EXPECT_EQ(PluginRuntime::RuntimeAllocatePluginEntrypointsTable(12), nullptr);
}

// Entry numbers are 1-based and become indexes with -1. E.g. entry 10 is index 9,
// "Shell.Result.Get", through which both `Result()` and `takeResult()` go. Entries 1 and 2 are hit
// by constructing a Shell alone.
TEST_F(PluginEntries, CallThroughAMissingEntryRaisesFunctionNotFound) {
  const struct {
    int entry;  // 1-based
    std::function<void()> call;
  } cases[] = {
      {1, [] { Shell shell; }},
      {2, [] { Shell shell; }},
      {3, [] { Shell shell; shell.Execute("true"); }},
      {10, [] { Shell shell; (void)shell.Result(); }},
      {10, [] { Shell shell; (void)shell.takeResult(); }},
      {11, [] { Shell shell; shell.setMode(0); }},
  };
  for (const auto& c : cases) {
    // The table is bound again before each case, so exactly one entry is missing at a time.
    PluginRuntime::InitPluginEntrypoints();
    PluginRuntime::unbind(c.entry - 1);
    const std::string name = PluginRuntime::entryNames()[c.entry - 1];
    try {
      c.call();
      // Reached only when the call returned instead of throwing.
      ADD_FAILURE() << "no exception for " << name;
    } catch (const FunctionNotFoundException& e) {
      EXPECT_EQ(e.message(), "The shell plug-in entry \"" + name + "\" was not found (RBShell.xojo_plugin)");
    }
  }
  // After `reset` no entry is bound, so constructing a Shell already throws.
  PluginRuntime::reset();
  EXPECT_THROW(Shell(), FunctionNotFoundException) << "an unbound table";
}

// The parameters reach `echo` as one string, so "a b" comes back followed by echo's line feed. The
// canonical flag set to true reads back as true.
TEST_F(PluginEntries, EntriesTheSystemDoesNotUseStillWork) {
  Shell shell;
  const ShellEntries& entries = PluginRuntime::entrypoints();
  entries.executeWithParameters(&shell.pluginState(), "echo", "a b");
  EXPECT_EQ(entries.readAll(&shell.pluginState()), "a b\n");
  entries.canonicalSet(&shell.pluginState(), true);
  EXPECT_TRUE(entries.canonicalGet(&shell.pluginState()));
}

}  // namespace
