# Writes INPUT into OUTPUT as a NUL-terminated char array named SYMBOL.
file(READ "${INPUT}" HEX HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," BYTES "${HEX}")
file(WRITE "${OUTPUT}"
     "// Generated from ${INPUT}; do not edit.\nextern const char ${SYMBOL}[];\nconst char ${SYMBOL}[] = {${BYTES}'\\0'};\n")
