# Writes SITE/sw.js from TEMPLATE: @FILES@ becomes the list of the files it
# fetches when it installs (given as FILES, separated by commas),
# @LAZY_FILES@ the list of those it keeps once the page has fetched them
# (LAZY_FILES), and @VERSION@ a hash of all their contents.
set(contents "")
foreach(list FILES LAZY_FILES)
  string(REPLACE "," ";" names "${${list}}")
  set(listed "")
  foreach(name ${names})
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND contents "${name} ${hash}\n")
    string(APPEND listed "  \"./${name}\",\n")
  endforeach()
  set(${list} "${listed}")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
