# The stb_image 2.27 that Debian 12 ships decodes some damaged JPEGs with reads past its
# Huffman tables, writes past them, and shifts and overflows the language leaves undefined
# (upstream fixed these in 2.28), and it decodes any number of JPEG scans. Texture frames are outside input, so the engine compiles
# the decoder from a copy of the system header with those places fixed. This writes the
# copy, stb_image_fixed.h, into the build tree; a header that differs from 2.27 at any of
# them stops the configuration instead of building an unfixed decoder.

find_file(STB_IMAGE_HEADER stb_image.h PATHS ${STB_INCLUDE_DIRS} NO_DEFAULT_PATH REQUIRED)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${STB_IMAGE_HEADER})
file(READ ${STB_IMAGE_HEADER} stb_image_text)

function(stb_image_fix before after)
  string(FIND "${stb_image_text}" "${before}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${STB_IMAGE_HEADER} is not the stb_image 2.27 whose fixes are in ${CMAKE_CURRENT_LIST_FILE}:\n${before}")
  endif()
  string(LENGTH "${before}" length)
  math(EXPR rest "${at} + ${length}")
  string(SUBSTRING "${stb_image_text}" ${rest} -1 tail)
  string(FIND "${tail}" "${before}" again)
  if(NOT again EQUAL -1)
    message(FATAL_ERROR "more than one place in ${STB_IMAGE_HEADER} matches:\n${before}")
  endif()
  string(REPLACE "${before}" "${after}" fixed "${stb_image_text}")
  set(stb_image_text "${fixed}" PARENT_SCOPE)
endfunction()

# A Huffman table declaring more than 256 codes overruns the symbol tables.
stb_image_fix([=[
               n += sizes[i];
            }
            L -= 17;]=] [=[
               n += sizes[i];
            }
            if (n > 256) return stbi__err("bad DHT header","Corrupt JPEG");
            L -= 17;]=])

# A code past the table's last symbol reads beyond it.
stb_image_fix([=[
   c = ((j->code_buffer >> (32 - k)) & stbi__bmask[k]) + h->delta[k];
   STBI_ASSERT]=] [=[
   c = ((j->code_buffer >> (32 - k)) & stbi__bmask[k]) + h->delta[k];
   if (c < 0 || c >= 256) return -1;
   STBI_ASSERT]=])

# Taking more bits than the stream has left drives the bit count below zero, and the next
# refill shifts by more than 31.
stb_image_fix([=[
   if (j->code_bits < n) stbi__grow_buffer_unsafe(j);

   sgn = j->code_buffer >> 31;]=] [=[
   if (j->code_bits < n) stbi__grow_buffer_unsafe(j);
   if (j->code_bits < n) return 0;

   sgn = j->code_buffer >> 31;]=])
stb_image_fix([=[
   if (j->code_bits < n) stbi__grow_buffer_unsafe(j);
   k = stbi_lrot(j->code_buffer, n);
   j->code_buffer = k & ~stbi__bmask[n];
   k &= stbi__bmask[n];
   j->code_bits -= n;
   return k;]=] [=[
   if (j->code_bits < n) stbi__grow_buffer_unsafe(j);
   if (j->code_bits < n) return 0;
   k = stbi_lrot(j->code_buffer, n);
   j->code_buffer = k & ~stbi__bmask[n];
   k &= stbi__bmask[n];
   j->code_bits -= n;
   return k;]=])
stb_image_fix([=[
   if (j->code_bits < 1) stbi__grow_buffer_unsafe(j);
   k = j->code_buffer;]=] [=[
   if (j->code_bits < 1) stbi__grow_buffer_unsafe(j);
   if (j->code_bits < 1) return 0;
   k = j->code_buffer;]=])
# Bad codes elsewhere can still leave it below zero.
stb_image_fix([=[
static void stbi__grow_buffer_unsafe(stbi__jpeg *j)
{
   do {]=] [=[
static void stbi__grow_buffer_unsafe(stbi__jpeg *j)
{
   if (j->code_bits < 0) j->code_bits = 0;
   do {]=])

# DC predictions add up without bound; the arithmetic wraps instead of overflowing.
stb_image_fix([=[
   dc = j->img_comp[b].dc_pred + diff;
   j->img_comp[b].dc_pred = dc;
   data[0] = (short) (dc * dequant[0]);]=] [=[
   dc = (int) ((unsigned) j->img_comp[b].dc_pred + (unsigned) diff);
   j->img_comp[b].dc_pred = dc;
   data[0] = (short) ((unsigned) dc * dequant[0]);]=])
stb_image_fix([=[
      dc = j->img_comp[b].dc_pred + diff;
      j->img_comp[b].dc_pred = dc;
      data[0] = (short) (dc * (1 << j->succ_low));]=] [=[
      dc = (int) ((unsigned) j->img_comp[b].dc_pred + (unsigned) diff);
      j->img_comp[b].dc_pred = dc;
      data[0] = (short) ((unsigned) dc << j->succ_low);]=])

# Every scan of a progressive JPEG goes over the whole image, even one without data, so a
# small file of scan headers alone keeps the decoder busy for seconds or minutes. More
# scans than STBI_MAX_JPEG_SCANS (far more than encoders write) are refused.
stb_image_fix([=[
   j->restart_interval = 0;
   if (!stbi__decode_jpeg_header(j, STBI__SCAN_load)) return 0;
   m = stbi__get_marker(j);
   while (!stbi__EOI(m)) {
      if (stbi__SOS(m)) {
         if (!stbi__process_scan_header(j)) return 0;]=] [=[
   int scans = 0;
   j->restart_interval = 0;
   if (!stbi__decode_jpeg_header(j, STBI__SCAN_load)) return 0;
   m = stbi__get_marker(j);
   while (!stbi__EOI(m)) {
      if (stbi__SOS(m)) {
         if (++scans > STBI_MAX_JPEG_SCANS) return stbi__err("too many scans", "Corrupt JPEG");
         if (!stbi__process_scan_header(j)) return 0;]=])

set(STB_IMAGE_FIXED_DIR ${CMAKE_BINARY_DIR}/generated/stb)
file(WRITE ${STB_IMAGE_FIXED_DIR}/stb_image_fixed.h.new "${stb_image_text}")
configure_file(${STB_IMAGE_FIXED_DIR}/stb_image_fixed.h.new ${STB_IMAGE_FIXED_DIR}/stb_image_fixed.h COPYONLY)
target_include_directories(engine PRIVATE ${STB_IMAGE_FIXED_DIR})
