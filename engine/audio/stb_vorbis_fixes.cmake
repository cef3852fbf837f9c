# The stb_vorbis 1.22 that Debian 12 ships has undefined behaviour on files whose page
# checksums are good, so checking them does not keep a crafted file out: a signed overflow
# where decoded floats become 16-bit samples, and float-to-int conversions out of range in
# the codebook set-up. It also decodes ordinary six-channel files wrongly (below). Samples
# are outside input, so the engine compiles the decoder from a copy of the system header
# with those places fixed; for every other ordinary file it gives the same samples to the
# bit. This writes the copy, stb_vorbis_fixed.h, into the build tree; a header that is not
# 1.22, or differs at any of the places, stops the configuration instead of building an
# unfixed decoder.

find_file(STB_VORBIS_HEADER stb_vorbis.h PATHS ${STB_INCLUDE_DIRS} NO_DEFAULT_PATH REQUIRED)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${STB_VORBIS_HEADER})
file(READ ${STB_VORBIS_HEADER} stb_vorbis_text)

string(FIND "${stb_vorbis_text}" "// Ogg Vorbis audio decoder - v1.22 - public domain" version_line)
if(NOT version_line EQUAL 0)
  message(FATAL_ERROR "${STB_VORBIS_HEADER} is not the stb_vorbis 1.22 whose fixes are in ${CMAKE_CURRENT_LIST_FILE}")
endif()

# Replaces every one of `count` occurrences of before with after.
function(stb_vorbis_fix count before after)
  set(rest "${stb_vorbis_text}")
  set(found 0)
  string(LENGTH "${before}" length)
  while(TRUE)
    string(FIND "${rest}" "${before}" at)
    if(at EQUAL -1)
      break()
    endif()
    math(EXPR found "${found} + 1")
    math(EXPR at "${at} + ${length}")
    string(SUBSTRING "${rest}" ${at} -1 rest)
  endwhile()
  if(NOT found EQUAL count)
    message(FATAL_ERROR "${STB_VORBIS_HEADER} is not the stb_vorbis 1.22 whose fixes are in ${CMAKE_CURRENT_LIST_FILE}: ${found} places, not ${count}, match\n${before}")
  endif()
  string(REPLACE "${before}" "${after}" fixed "${stb_vorbis_text}")
  set(stb_vorbis_text "${fixed}" PARENT_SCOPE)
endfunction()

# Float to 16-bit sample: the bits of the float minus a constant overflow int for floats far
# out of range; and the range check adds to an int that may be near its maximum. Both in
# unsigned arithmetic, which wraps, give the same values for every float in range.
stb_vorbis_fix(1 [=[
   #define FAST_SCALED_FLOAT_TO_INT(temp,x,s) (temp.f = (x) + MAGIC(s), temp.i - ADDEND(s))]=] [=[
   #define FAST_SCALED_FLOAT_TO_INT(temp,x,s) (temp.f = (x) + MAGIC(s), (int) ((unsigned int) temp.i - (unsigned int) ADDEND(s)))]=])
stb_vorbis_fix(4 [=[if ((unsigned int) (v + 32768) > 65535)]=]
                 [=[if ((unsigned int) v + 32768u > 65535u)]=])

# A codebook of many dimensions raises its value count to a power far beyond int.
stb_vorbis_fix(1 [=[
   if ((int) floor(pow((float) r+1, dim)) <= entries)   // (int) cast for MinGW warning;]=] [=[
   if (floor(pow((float) r+1, dim)) <= entries)]=])
stb_vorbis_fix(1 [=[
   if ((int) floor(pow((float) r, dim)) > entries)]=] [=[
   if (floor(pow((float) r, dim)) > entries)]=])

# A residue of the interleaving kind holds one vector of every channel of its submap, one
# value of each in turn; the decoder took it to be as long as two channels' vectors. With
# more channels in one, it read each of the residue's passes short and took the bits that
# followed for the next pass: libvorbis's six-channel files at 44.1 and 48 kHz (five
# channels share one) played as loud noise. The vector is as long as all its channels'.
# The work memory the decoder asks for when it opens a file counts the longer vector, so a
# file that would need more than the memory given is refused then, not halfway through.
# And the last codeword of a vector is cut where the vector ends: the check counted the
# channel position the wrong way and let it run past the end.
stb_vorbis_fix(1 [=[
   unsigned int actual_size = rtype == 2 ? n*2 : n;]=] [=[
   unsigned int actual_size = rtype == 2 ? n*ch : n;]=])
stb_vorbis_fix(1 [=[
         unsigned int actual_size = f->blocksize_1 / 2;]=] [=[
         unsigned int actual_size = f->residue_types[i] == 2 ? f->blocksize_1 / 2 * f->channels : f->blocksize_1 / 2;]=])
stb_vorbis_fix(1 [=[
         effective = len*ch - (p_inter*ch - c_inter);]=] [=[
         effective = len*ch - (p_inter*ch + c_inter);]=])

# A mapping may declare sixteen submaps, one more than the decoder kept room for: the
# sixteenth floor was stored over the first residue and checked only against the floors, so
# a file with more floors than residues made the decoder read past its residues.
stb_vorbis_fix(1 [=[
   uint8  submap_floor[15]; // varies
   uint8  submap_residue[15]; // varies]=] [=[
   uint8  submap_floor[16]; // varies
   uint8  submap_residue[16]; // varies]=])

# The checksum table is written again by every decoder that opens: two decoders opening on
# two threads (the sample bank decoded across cores) would write it while the other reads
# it. Filled once, under the guard C++ gives a function's static.
stb_vorbis_fix(1 [=[
   crc32_init(); // always init it, to avoid multithread race conditions]=] [=[
   static const int crc_table_ready = (crc32_init(), 1);
   (void) crc_table_ready;]=])

set(STB_VORBIS_FIXED_DIR ${CMAKE_BINARY_DIR}/generated/stb)
file(WRITE ${STB_VORBIS_FIXED_DIR}/stb_vorbis_fixed.h.new "${stb_vorbis_text}")
configure_file(${STB_VORBIS_FIXED_DIR}/stb_vorbis_fixed.h.new ${STB_VORBIS_FIXED_DIR}/stb_vorbis_fixed.h COPYONLY)
target_include_directories(engine PRIVATE ${STB_VORBIS_FIXED_DIR})
