# The committed byte-training word lists must pass the list tool's check:
# GBK, CR LF, their line counts and lengths, no line twice, varied positions.
add_test(NAME wordlists_check COMMAND wordlists check ${CMAKE_SOURCE_DIR}/resources)
