# Writes SITE/sw.js from TEMPLATE: @FILES@ becomes the list of the site's
# files (given as FILES, separated by commas), @VERSION@ a hash of their
# contents.
string(REPLACE "," ";" FILES "${FILES}")
set(contents "")
set(listed "")
foreach(name ${FILES})
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND contents "${name} ${hash}\n")
  string(APPEND listed "  \"./${name}\",\n")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 VERSION)
set(FILES "${listed}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
