# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Builds content/similarity.tsv into the listening game as one string (game/SimilarityTable.inc):
#   cmake -DSOURCE_DIR=<repo> -DOUT_DIR=<folder> -P cmake/Similarity.cmake
# The game reads it once; the tests check it against the sound files.

file(READ "${SOURCE_DIR}/content/similarity.tsv" table)
if(table MATCHES "\\)table\"")
  message(FATAL_ERROR "content/similarity.tsv: the text )table\" would end the string early")
endif()
file(WRITE "${OUT_DIR}/SimilarityTable.inc.new"
     "// Generated from content/similarity.tsv by cmake/Similarity.cmake: run art/similarity/make-similarity.\n"
     "constexpr char kSimilarityTable[] = R\"table(${table})table\";\n")
file(COPY_FILE "${OUT_DIR}/SimilarityTable.inc.new" "${OUT_DIR}/SimilarityTable.inc" ONLY_IF_DIFFERENT)
