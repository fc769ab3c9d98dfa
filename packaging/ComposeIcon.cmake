# Composes the app's icon from a bundled symbolic icon: the glyph, in white, on a rounded square
# of the app's accent blue. Run as: cmake -DGLYPH=<symbolic.svg> -DOUT=<icon.svg> -P ComposeIcon.cmake
if(NOT GLYPH OR NOT OUT)
  message(FATAL_ERROR "ComposeIcon.cmake needs -DGLYPH=... and -DOUT=...")
endif()
file(READ ${GLYPH} svg)
# The glyph's drawing: what lies between the opening <svg ...> tag and </svg>.
string(FIND "${svg}" "<svg" svg_start)
if(svg_start LESS 0)
  message(FATAL_ERROR "${GLYPH} is not an SVG file")
endif()
string(SUBSTRING "${svg}" ${svg_start} -1 svg)
string(FIND "${svg}" ">" tag_end)
math(EXPR body_start "${tag_end} + 1")
string(FIND "${svg}" "</svg>" body_end REVERSE)
math(EXPR body_length "${body_end} - ${body_start}")
string(SUBSTRING "${svg}" ${body_start} ${body_length} glyph)
# Every fill and stroke colour becomes white.
string(REGEX REPLACE "fill=\"#[0-9a-fA-F]+\"" "fill=\"#ffffff\"" glyph "${glyph}")
string(REGEX REPLACE "fill:#[0-9a-fA-F]+" "fill:#ffffff" glyph "${glyph}")
string(REGEX REPLACE "stroke=\"#[0-9a-fA-F]+\"" "stroke=\"#ffffff\"" glyph "${glyph}")
file(WRITE ${OUT} "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 128 128\">
<rect x=\"8\" y=\"8\" width=\"112\" height=\"112\" rx=\"26\" fill=\"#0b74c4\"/>
<g fill=\"#ffffff\" transform=\"translate(24 26) scale(5)\">${glyph}</g>
</svg>
")
