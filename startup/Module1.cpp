#include "startup/Module1.h"

using platform::FolderItemPtr;
using platform::String;
using platform::StringList;

String Module1::lf;
StringList Module1::lines;
StringList Module1::filename;
StringList Module1::lineno;
String Module1::sq;
StringList Module1::filelist;
String Module1::pdir;
bool Module1::quitnow = false;
StringList Module1::origlines;
FolderItemPtr Module1::prefsfile;

void Module1::RuntimeInitializers() {
  lf.clear();
  lines = StringList();
  filename = StringList();
  lineno = StringList();
  sq.clear();
  filelist = StringList();
  pdir.clear();
  quitnow = false;
  origlines = StringList();
  prefsfile.reset();
}

void Module1::RuntimeFinalizers() {
  lf.clear();
  lines.clear();
  filename.clear();
  lineno.clear();
  sq.clear();
  filelist.clear();
  pdir.clear();
  origlines.clear();
  prefsfile.reset();
}

void Module1::init() {}
