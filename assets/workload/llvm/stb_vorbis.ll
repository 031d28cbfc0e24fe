; ModuleID = 'stb_vorbis.h'
source_filename = "stb_vorbis.h"
target datalayout = "e-m:e-p:32:32-Fi8-i64:64-v128:64:128-a:0:32-n32-S64"
target triple = "armv7-none-linux-android"

%struct.stb_vorbis = type { i32, i32, i32, i32, i32, ptr, i32, ptr, ptr, ptr, ptr, i32, i8, i32, %struct.ProbedPage, %struct.ProbedPage, %struct.stb_vorbis_alloc, i32, i32, i32, i32, [2 x i32], i32, i32, i32, ptr, i32, [64 x i16], ptr, i32, [64 x i16], ptr, i32, ptr, i32, [64 x %struct.Mode], i32, [16 x ptr], [16 x ptr], [16 x ptr], i32, [16 x ptr], i32, i32, [2 x ptr], [2 x ptr], [2 x ptr], [2 x ptr], [2 x ptr], i32, i32, i32, [255 x i8], i8, i8, i8, i32, i32, i32, i32, i32, i32, i32, i32, i32, i32, i32, [4 x %struct.CRCscan], i32, i32 }
%struct.ProbedPage = type { i32, i32, i32 }
%struct.stb_vorbis_alloc = type { ptr, i32 }
%struct.Mode = type { i8, i8, i16, i16 }
%struct.CRCscan = type { i32, i32, i32, i32, i32 }
%struct.Residue = type { i32, i32, i32, i8, i8, ptr, ptr }
%struct.Codebook = type { i32, i32, ptr, float, float, i8, i8, i8, i8, i32, ptr, ptr, [1024 x i16], ptr, ptr, i32 }
%struct.Mapping = type { i16, ptr, i8, [15 x i8], [15 x i8] }
%struct.stb_vorbis_info = type { i32, i32, i32, i32, i32, i32 }
%struct.stb_vorbis_comment = type { ptr, i32, ptr }
%struct.MappingChannel = type { i8, i8, i8 }
%union.Floor = type { %struct.Floor1 }
%struct.Floor1 = type { i8, [32 x i8], [16 x i8], [16 x i8], [16 x i8], [16 x [8 x i16]], [250 x i16], [250 x i8], [250 x [2 x i8]], i8, i8, i32 }
%struct.stbv__floor_ordering = type { i16, i16 }
%struct.Floor0 = type { i8, i16, i16, i8, i8, i8, [16 x i8] }

@.str = private unnamed_addr constant [21 x i8] c"f->current_loc_valid\00", align 1
@.str.1 = private unnamed_addr constant [13 x i8] c"stb_vorbis.h\00", align 1
@__func__.stb_vorbis_seek_frame = private unnamed_addr constant [22 x i8] c"stb_vorbis_seek_frame\00", align 1
@.str.2 = private unnamed_addr constant [32 x i8] c"f->current_loc <= sample_number\00", align 1
@.str.3 = private unnamed_addr constant [28 x i8] c"sample_number > frame_start\00", align 1
@__func__.stb_vorbis_seek = private unnamed_addr constant [16 x i8] c"stb_vorbis_seek\00", align 1
@.str.4 = private unnamed_addr constant [85 x i8] c"f->channel_buffer_start + (int) (sample_number-frame_start) <= f->channel_buffer_end\00", align 1
@ogg_page_header = internal global [4 x i8] c"OggS", align 4
@crc_table = internal unnamed_addr global [256 x i32] zeroinitializer, align 4
@.str.5 = private unnamed_addr constant [56 x i8] c"f->alloc.alloc_buffer_length_in_bytes == f->temp_offset\00", align 1
@__func__.vorbis_decode_initial = private unnamed_addr constant [22 x i8] c"vorbis_decode_initial\00", align 1
@.str.6 = private unnamed_addr constant [19 x i8] c"f->valid_bits >= n\00", align 1
@__func__.get_bits = private unnamed_addr constant [9 x i8] c"get_bits\00", align 1
@.str.7 = private unnamed_addr constant [20 x i8] c"f->bytes_in_seg > 0\00", align 1
@__func__.get8_packet_raw = private unnamed_addr constant [16 x i8] c"get8_packet_raw\00", align 1
@.str.8 = private unnamed_addr constant [21 x i8] c"f->bytes_in_seg == 0\00", align 1
@__func__.next_segment = private unnamed_addr constant [13 x i8] c"next_segment\00", align 1
@ilog.log2_4 = internal unnamed_addr constant [16 x i8] c"\00\01\02\02\03\03\03\03\04\04\04\04\04\04\04\04", align 1
@vorbis_decode_packet_rest.range_list = internal unnamed_addr constant [4 x i32] [i32 256, i32 128, i32 86, i32 64], align 4
@__func__.vorbis_decode_packet_rest = private unnamed_addr constant [26 x i8] c"vorbis_decode_packet_rest\00", align 1
@.str.9 = private unnamed_addr constant [11 x i8] c"!c->sparse\00", align 1
@__func__.codebook_decode_scalar_raw = private unnamed_addr constant [27 x i8] c"codebook_decode_scalar_raw\00", align 1
@.str.10 = private unnamed_addr constant [36 x i8] c"!c->sparse || z < c->sorted_entries\00", align 1
@__func__.codebook_decode_deinterleave_repeat = private unnamed_addr constant [36 x i8] c"codebook_decode_deinterleave_repeat\00", align 1
@.str.11 = private unnamed_addr constant [22 x i8] c"z < c->sorted_entries\00", align 1
@__func__.codebook_decode_start = private unnamed_addr constant [22 x i8] c"codebook_decode_start\00", align 1
@inverse_db_table = internal unnamed_addr constant [256 x float] [float 0x3E7C9687C0000000, float 0x3E7E722120000000, float 0x3E80365160000000, float 0x3E81440780000000, float 0x3E82634460000000, float 0x3E83952C00000000, float 0x3E84DAF4E0000000, float 0x3E8635E960000000, float 0x3E87A76A00000000, float 0x3E8930EE00000000, float 0x3E8AD40460000000, float 0x3E8C925700000000, float 0x3E8E6DAAA0000000, float 0x3E9033F100000000, float 0x3E91417F80000000, float 0x3E92609260000000, float 0x3E93924D20000000, float 0x3E94D7E640000000, float 0x3E9632A7E0000000, float 0x3E97A3F260000000, float 0x3E992D3C80000000, float 0x3E9AD015A0000000, float 0x3E9C8E26C0000000, float 0x3E9E6934C0000000, float 0x3EA0319100000000, float 0x3EA13EF800000000, float 0x3EA25DE0C0000000, float 0x3EA38F6EC0000000, float 0x3EA4D4D800000000, float 0x3EA62F66E0000000, float 0x3EA7A07B40000000, float 0x3EA9298BC0000000, float 0x3EAACC2760000000, float 0x3EAC89F720000000, float 0x3EAE64BF80000000, float 0x3EB02F3140000000, float 0x3EB13C70C0000000, float 0x3EB25B2F80000000, float 0x3EB38C90A0000000, float 0x3EB4D1CA40000000, float 0x3EB62C2660000000, float 0x3EB79D04A0000000, float 0x3EB925DB80000000, float 0x3EBAC839C0000000, float 0x3EBC85C820000000, float 0x3EBE604AE0000000, float 0x3EC02CD1E0000000, float 0x3EC139E9E0000000, float 0x3EC2587EA0000000, float 0x3EC389B300000000, float 0x3EC4CEBD00000000, float 0x3EC628E640000000, float 0x3EC7998E80000000, float 0x3EC9222BC0000000, float 0x3ECAC44CA0000000, float 0x3ECC8199C0000000, float 0x3ECE5BD700000000, float 0x3ED02A72E0000000, float 0x3ED1376380000000, float 0x3ED255CE40000000, float 0x3ED386D5E0000000, float 0x3ED4CBB020000000, float 0x3ED625A6A0000000, float 0x3ED79618E0000000, float 0x3ED91E7C80000000, float 0x3EDAC06020000000, float 0x3EDC7D6C00000000, float 0x3EDE5763C0000000, float 0x3EE0281440000000, float 0x3EE134DD60000000, float 0x3EE2531E20000000, float 0x3EE383F920000000, float 0x3EE4C8A3C0000000, float 0x3EE62267A0000000, float 0x3EE792A3C0000000, float 0x3EE91ACDE0000000, float 0x3EEABC7440000000, float 0x3EEC793EE0000000, float 0x3EEE52F120000000, float 0x3EF025B5E0000000, float 0x3EF13257C0000000, float 0x3EF2506E80000000, float 0x3EF3811CC0000000, float 0x3EF4C597C0000000, float 0x3EF61F28E0000000, float 0x3EF78F2F20000000, float 0x3EF9171FC0000000, float 0x3EFAB888E0000000, float 0x3EFC751240000000, float 0x3EFE4E7F00000000, float 0x3F00235800000000, float 0x3F012FD260000000, float 0x3F024DBF20000000, float 0x3F037E40C0000000, float 0x3F04C28C40000000, float 0x3F061BEAC0000000, float 0x3F078BBB00000000, float 0x3F09137240000000, float 0x3F0AB49E40000000, float 0x3F0C70E660000000, float 0x3F0E4A0DC0000000, float 0x3F1020FA60000000, float 0x3F112D4D60000000, float 0x3F124B1040000000, float 0x3F137B6540000000, float 0x3F14BF8120000000, float 0x3F1618AD00000000, float 0x3F17884760000000, float 0x3F190FC520000000, float 0x3F1AB0B400000000, float 0x3F1C6CBB20000000, float 0x3F1E459D00000000, float 0x3F201E9D20000000, float 0x3F212AC8C0000000, float 0x3F224861C0000000, float 0x3F23788A20000000, float 0x3F24BC76A0000000, float 0x3F26156FE0000000, float 0x3F2784D440000000, float 0x3F290C18A0000000, float 0x3F2AACCA60000000, float 0x3F2C689060000000, float 0x3F2E412D00000000, float 0x3F301C4020000000, float 0x3F31284480000000, float 0x3F3245B3A0000000, float 0x3F3375AF60000000, float 0x3F34B96C60000000, float 0x3F36123320000000, float 0x3F378161A0000000, float 0x3F39086CC0000000, float 0x3F3AA8E160000000, float 0x3F3C646640000000, float 0x3F3E3CBDA0000000, float 0x3F4019E3A0000000, float 0x3F4125C0A0000000, float 0x3F42430600000000, float 0x3F4372D520000000, float 0x3F44B662A0000000, float 0x3F460EF6E0000000, float 0x3F477DEF80000000, float 0x3F4904C140000000, float 0x3F4AA4F8E0000000, float 0x3F4C603CC0000000, float 0x3F4E384F00000000, float 0x3F50178760000000, float 0x3F51233D20000000, float 0x3F524058C0000000, float 0x3F536FFB60000000, float 0x3F54B35960000000, float 0x3F560BBB00000000, float 0x3F577A7DE0000000, float 0x3F59011660000000, float 0x3F5AA11100000000, float 0x3F5C5C13E0000000, float 0x3F5E33E0E0000000, float 0x3F60152B80000000, float 0x3F6120BA00000000, float 0x3F623DABC0000000, float 0x3F636D21E0000000, float 0x3F64B05080000000, float 0x3F66087FA0000000, float 0x3F67770CE0000000, float 0x3F68FD6C20000000, float 0x3F6A9D29A0000000, float 0x3F6C57EBA0000000, float 0x3F6E2F7380000000, float 0x3F7012CFE0000000, float 0x3F711E3740000000, float 0x3F723AFF20000000, float 0x3F736A48E0000000, float 0x3F74AD4820000000, float 0x3F760544E0000000, float 0x3F77739C40000000, float 0x3F78F9C240000000, float 0x3F7A9942E0000000, float 0x3F7C53C400000000, float 0x3F7E2B06A0000000, float 0x3F801074C0000000, float 0x3F811BB4E0000000, float 0x3F82385300000000, float 0x3F83677040000000, float 0x3F84AA4020000000, float 0x3F86020A80000000, float 0x3F87702C20000000, float 0x3F88F61900000000, float 0x3F8A955CA0000000, float 0x3F8C4F9D00000000, float 0x3F8E269A80000000, float 0x3F900E19E0000000, float 0x3F911932C0000000, float 0x3F9235A740000000, float 0x3F93649800000000, float 0x3F94A738A0000000, float 0x3F95FED0A0000000, float 0x3F976CBCA0000000, float 0x3F98F27040000000, float 0x3F9A917720000000, float 0x3F9C4B7680000000, float 0x3F9E222F20000000, float 0x3FA00BBF60000000, float 0x3FA116B120000000, float 0x3FA232FBE0000000, float 0x3FA361C040000000, float 0x3FA4A431A0000000, float 0x3FA5FB9720000000, float 0x3FA7694DA0000000, float 0x3FA8EEC800000000, float 0x3FAA8D9220000000, float 0x3FAC4750A0000000, float 0x3FAE1DC440000000, float 0x3FB0096540000000, float 0x3FB1142FE0000000, float 0x3FB2305100000000, float 0x3FB35EE900000000, float 0x3FB4A12B00000000, float 0x3FB5F85E40000000, float 0x3FB765DF00000000, float 0x3FB8EB2060000000, float 0x3FBA89ADA0000000, float 0x3FBC432B80000000, float 0x3FBE195A20000000, float 0x3FC0070B60000000, float 0x3FC111AEE0000000, float 0x3FC22DA660000000, float 0x3FC35C1200000000, float 0x3FC49E24E0000000, float 0x3FC5F525C0000000, float 0x3FC76270E0000000, float 0x3FC8E77940000000, float 0x3FCA85C9A0000000, float 0x3FCC3F06E0000000, float 0x3FCE14F080000000, float 0x3FD004B1E0000000, float 0x3FD10F2E60000000, float 0x3FD22AFC40000000, float 0x3FD3593B80000000, float 0x3FD49B1F20000000, float 0x3FD5F1EDA0000000, float 0x3FD75F0360000000, float 0x3FD8E3D2A0000000, float 0x3FDA81E660000000, float 0x3FDC3AE2E0000000, float 0x3FDE1087A0000000, float 0x3FE00258C0000000, float 0x3FE10CAE40000000, float 0x3FE2285260000000, float 0x3FE3566560000000, float 0x3FE49819C0000000, float 0x3FE5EEB620000000, float 0x3FE75B9640000000, float 0x3FE8E02CA0000000, float 0x3FEA7E03A0000000, float 0x3FEC36BF60000000, float 0x3FEE0C1F60000000, float 1.000000e+00], align 4
@.str.13 = private unnamed_addr constant [13 x i8] c"(n & 3) == 0\00", align 1
@__func__.imdct_step3_iter0_loop = private unnamed_addr constant [23 x i8] c"imdct_step3_iter0_loop\00", align 1
@.str.14 = private unnamed_addr constant [56 x i8] c"f->temp_offset == f->alloc.alloc_buffer_length_in_bytes\00", align 1
@__func__.start_decoder = private unnamed_addr constant [14 x i8] c"start_decoder\00", align 1
@vorbis_validate.vorbis = internal global [6 x i8] c"vorbis", align 1
@.str.15 = private unnamed_addr constant [23 x i8] c"c->sorted_entries == 0\00", align 1
@__func__.compute_codewords = private unnamed_addr constant [18 x i8] c"compute_codewords\00", align 1
@.str.16 = private unnamed_addr constant [12 x i8] c"len[k] < 32\00", align 1
@.str.17 = private unnamed_addr constant [7 x i8] c"z < 32\00", align 1
@.str.18 = private unnamed_addr constant [18 x i8] c"available[y] == 0\00", align 1
@.str.19 = private unnamed_addr constant [23 x i8] c"k == c->sorted_entries\00", align 1
@__func__.compute_sorted_huffman = private unnamed_addr constant [23 x i8] c"compute_sorted_huffman\00", align 1
@.str.20 = private unnamed_addr constant [31 x i8] c"c->sorted_codewords[x] == code\00", align 1
@.str.21 = private unnamed_addr constant [15 x i8] c"len != NO_CODE\00", align 1
@__func__.include_in_sort = private unnamed_addr constant [16 x i8] c"include_in_sort\00", align 1
@.str.22 = private unnamed_addr constant [33 x i8] c"right.last_decoded_sample != ~0U\00", align 1
@__func__.seek_to_sample_coarse = private unnamed_addr constant [22 x i8] c"seek_to_sample_coarse\00", align 1
@.str.23 = private unnamed_addr constant [33 x i8] c"left.page_end < right.page_start\00", align 1
@.str.24 = private unnamed_addr constant [34 x i8] c"mid.page_start < right.page_start\00", align 1
@.str.25 = private unnamed_addr constant [13 x i8] c"end_pos >= 0\00", align 1
@convert_samples_short.channel_selector = internal unnamed_addr constant [3 x [2 x i32]] [[2 x i32] zeroinitializer, [2 x i32] [i32 1, i32 0], [2 x i32] [i32 2, i32 4]], align 4
@channel_position = internal unnamed_addr constant [7 x [6 x i8]] [[6 x i8] zeroinitializer, [6 x i8] c"\07\00\00\00\00\00", [6 x i8] c"\03\05\00\00\00\00", [6 x i8] c"\03\07\05\00\00\00", [6 x i8] c"\03\05\03\05\00\00", [6 x i8] c"\03\07\05\03\05\00", [6 x i8] c"\03\07\05\03\05\07"], align 1
@.str.26 = private unnamed_addr constant [11 x i8] c"buf_c == 2\00", align 1
@__func__.convert_channels_short_interleaved = private unnamed_addr constant [35 x i8] c"convert_channels_short_interleaved\00", align 1

; Function Attrs: nounwind
define dso_local void @stb_vorbis_close(ptr noundef %0) local_unnamed_addr #0 {
  %2 = icmp eq ptr %0, null
  br i1 %2, label %8, label %3

3:                                                ; preds = %1
  tail call fastcc void @vorbis_deinit(ptr noundef nonnull %0)
  %4 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 16
  %5 = load ptr, ptr %4, align 4, !tbaa !6
  %6 = icmp eq ptr %5, null
  br i1 %6, label %7, label %8

7:                                                ; preds = %3
  tail call void @free(ptr noundef %0)
  br label %8

8:                                                ; preds = %7, %3, %1
  ret void
}

; Function Attrs: nounwind
define internal fastcc void @vorbis_deinit(ptr nocapture noundef readonly %0) unnamed_addr #0 {
  %2 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 16
  %3 = load ptr, ptr %2, align 4, !tbaa !6
  %4 = icmp eq ptr %3, null
  br i1 %4, label %5, label %8

5:                                                ; preds = %1
  %6 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 5
  %7 = load ptr, ptr %6, align 4, !tbaa !14
  tail call void @free(ptr noundef %7)
  br label %8

8:                                                ; preds = %1, %5
  %9 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 6
  %10 = load i32, ptr %9, align 4, !tbaa !15
  %11 = icmp sgt i32 %10, 0
  br i1 %11, label %12, label %26

12:                                               ; preds = %8
  %13 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 7
  br label %14

14:                                               ; preds = %12, %22
  %15 = phi i32 [ 0, %12 ], [ %23, %22 ]
  %16 = load ptr, ptr %2, align 4, !tbaa !6
  %17 = icmp eq ptr %16, null
  br i1 %17, label %18, label %22

18:                                               ; preds = %14
  %19 = load ptr, ptr %13, align 4, !tbaa !16
  %20 = getelementptr inbounds ptr, ptr %19, i32 %15
  %21 = load ptr, ptr %20, align 4, !tbaa !17
  tail call void @free(ptr noundef %21)
  br label %22

22:                                               ; preds = %14, %18
  %23 = add nuw nsw i32 %15, 1
  %24 = load i32, ptr %9, align 4, !tbaa !15
  %25 = icmp slt i32 %23, %24
  br i1 %25, label %14, label %26, !llvm.loop !18

26:                                               ; preds = %22, %8
  %27 = load ptr, ptr %2, align 4, !tbaa !6
  %28 = icmp eq ptr %27, null
  br i1 %28, label %29, label %32

29:                                               ; preds = %26
  %30 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 7
  %31 = load ptr, ptr %30, align 4, !tbaa !16
  tail call void @free(ptr noundef %31)
  br label %32

32:                                               ; preds = %26, %29
  %33 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 31
  %34 = load ptr, ptr %33, align 4, !tbaa !21
  %35 = icmp eq ptr %34, null
  br i1 %35, label %87, label %36

36:                                               ; preds = %32
  %37 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 29
  %38 = load i32, ptr %37, align 4, !tbaa !22
  %39 = icmp sgt i32 %38, 0
  br i1 %39, label %40, label %87

40:                                               ; preds = %36
  %41 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 25
  br label %42

42:                                               ; preds = %40, %83
  %43 = phi i32 [ 0, %40 ], [ %84, %83 ]
  %44 = load ptr, ptr %33, align 4, !tbaa !21
  %45 = getelementptr inbounds %struct.Residue, ptr %44, i32 %43, i32 5
  %46 = load ptr, ptr %45, align 4, !tbaa !23
  %47 = icmp eq ptr %46, null
  br i1 %47, label %77, label %48

48:                                               ; preds = %42
  %49 = getelementptr inbounds %struct.Residue, ptr %44, i32 %43, i32 4
  %50 = load ptr, ptr %41, align 4, !tbaa !25
  %51 = load i8, ptr %49, align 1, !tbaa !26
  %52 = zext i8 %51 to i32
  %53 = getelementptr inbounds %struct.Codebook, ptr %50, i32 %52, i32 1
  %54 = load i32, ptr %53, align 4, !tbaa !27
  %55 = icmp sgt i32 %54, 0
  br i1 %55, label %56, label %72

56:                                               ; preds = %48, %64
  %57 = phi i32 [ %65, %64 ], [ 0, %48 ]
  %58 = load ptr, ptr %2, align 4, !tbaa !6
  %59 = icmp eq ptr %58, null
  br i1 %59, label %60, label %64

60:                                               ; preds = %56
  %61 = load ptr, ptr %45, align 4, !tbaa !23
  %62 = getelementptr inbounds ptr, ptr %61, i32 %57
  %63 = load ptr, ptr %62, align 4, !tbaa !17
  tail call void @free(ptr noundef %63)
  br label %64

64:                                               ; preds = %56, %60
  %65 = add nuw nsw i32 %57, 1
  %66 = load ptr, ptr %41, align 4, !tbaa !25
  %67 = load i8, ptr %49, align 1, !tbaa !26
  %68 = zext i8 %67 to i32
  %69 = getelementptr inbounds %struct.Codebook, ptr %66, i32 %68, i32 1
  %70 = load i32, ptr %69, align 4, !tbaa !27
  %71 = icmp slt i32 %65, %70
  br i1 %71, label %56, label %72, !llvm.loop !30

72:                                               ; preds = %64, %48
  %73 = load ptr, ptr %2, align 4, !tbaa !6
  %74 = icmp eq ptr %73, null
  br i1 %74, label %75, label %77

75:                                               ; preds = %72
  %76 = load ptr, ptr %45, align 4, !tbaa !23
  tail call void @free(ptr noundef %76)
  br label %77

77:                                               ; preds = %75, %72, %42
  %78 = load ptr, ptr %2, align 4, !tbaa !6
  %79 = icmp eq ptr %78, null
  br i1 %79, label %80, label %83

80:                                               ; preds = %77
  %81 = getelementptr inbounds %struct.Residue, ptr %44, i32 %43, i32 6
  %82 = load ptr, ptr %81, align 4, !tbaa !31
  tail call void @free(ptr noundef %82)
  br label %83

83:                                               ; preds = %77, %80
  %84 = add nuw nsw i32 %43, 1
  %85 = load i32, ptr %37, align 4, !tbaa !22
  %86 = icmp slt i32 %84, %85
  br i1 %86, label %42, label %87, !llvm.loop !32

87:                                               ; preds = %83, %36, %32
  %88 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 25
  %89 = load ptr, ptr %88, align 4, !tbaa !25
  %90 = icmp eq ptr %89, null
  br i1 %90, label %139, label %91

91:                                               ; preds = %87
  %92 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 24
  %93 = load i32, ptr %92, align 4, !tbaa !33
  %94 = icmp sgt i32 %93, 0
  br i1 %94, label %95, label %134

95:                                               ; preds = %91, %130
  %96 = phi i32 [ %131, %130 ], [ 0, %91 ]
  %97 = load ptr, ptr %88, align 4, !tbaa !25
  %98 = load ptr, ptr %2, align 4, !tbaa !6
  %99 = icmp eq ptr %98, null
  br i1 %99, label %100, label %103

100:                                              ; preds = %95
  %101 = getelementptr inbounds %struct.Codebook, ptr %97, i32 %96, i32 2
  %102 = load ptr, ptr %101, align 4, !tbaa !34
  tail call void @free(ptr noundef %102)
  br label %103

103:                                              ; preds = %95, %100
  %104 = load ptr, ptr %2, align 4, !tbaa !6
  %105 = icmp eq ptr %104, null
  br i1 %105, label %106, label %109

106:                                              ; preds = %103
  %107 = getelementptr inbounds %struct.Codebook, ptr %97, i32 %96, i32 10
  %108 = load ptr, ptr %107, align 4, !tbaa !35
  tail call void @free(ptr noundef %108)
  br label %109

109:                                              ; preds = %103, %106
  %110 = load ptr, ptr %2, align 4, !tbaa !6
  %111 = icmp eq ptr %110, null
  br i1 %111, label %112, label %115

112:                                              ; preds = %109
  %113 = getelementptr inbounds %struct.Codebook, ptr %97, i32 %96, i32 11
  %114 = load ptr, ptr %113, align 4, !tbaa !36
  tail call void @free(ptr noundef %114)
  br label %115

115:                                              ; preds = %109, %112
  %116 = load ptr, ptr %2, align 4, !tbaa !6
  %117 = icmp eq ptr %116, null
  br i1 %117, label %118, label %121

118:                                              ; preds = %115
  %119 = getelementptr inbounds %struct.Codebook, ptr %97, i32 %96, i32 13
  %120 = load ptr, ptr %119, align 4, !tbaa !37
  tail call void @free(ptr noundef %120)
  br label %121

121:                                              ; preds = %115, %118
  %122 = load ptr, ptr %2, align 4, !tbaa !6
  %123 = icmp eq ptr %122, null
  br i1 %123, label %124, label %130

124:                                              ; preds = %121
  %125 = getelementptr inbounds %struct.Codebook, ptr %97, i32 %96, i32 14
  %126 = load ptr, ptr %125, align 4, !tbaa !38
  %127 = icmp eq ptr %126, null
  %128 = getelementptr inbounds i32, ptr %126, i32 -1
  %129 = select i1 %127, ptr null, ptr %128
  tail call void @free(ptr noundef %129)
  br label %130

130:                                              ; preds = %121, %124
  %131 = add nuw nsw i32 %96, 1
  %132 = load i32, ptr %92, align 4, !tbaa !33
  %133 = icmp slt i32 %131, %132
  br i1 %133, label %95, label %134, !llvm.loop !39

134:                                              ; preds = %130, %91
  %135 = load ptr, ptr %2, align 4, !tbaa !6
  %136 = icmp eq ptr %135, null
  br i1 %136, label %137, label %139

137:                                              ; preds = %134
  %138 = load ptr, ptr %88, align 4, !tbaa !25
  tail call void @free(ptr noundef %138)
  br label %139

139:                                              ; preds = %137, %134, %87
  %140 = load ptr, ptr %2, align 4, !tbaa !6
  %141 = icmp eq ptr %140, null
  br i1 %141, label %142, label %145

142:                                              ; preds = %139
  %143 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 28
  %144 = load ptr, ptr %143, align 4, !tbaa !40
  tail call void @free(ptr noundef %144)
  br label %145

145:                                              ; preds = %139, %142
  %146 = load ptr, ptr %2, align 4, !tbaa !6
  %147 = icmp eq ptr %146, null
  br i1 %147, label %148, label %150

148:                                              ; preds = %145
  %149 = load ptr, ptr %33, align 4, !tbaa !21
  tail call void @free(ptr noundef %149)
  br label %150

150:                                              ; preds = %145, %148
  %151 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 33
  %152 = load ptr, ptr %151, align 4, !tbaa !41
  %153 = icmp eq ptr %152, null
  br i1 %153, label %175, label %154

154:                                              ; preds = %150
  %155 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 32
  %156 = load i32, ptr %155, align 4, !tbaa !42
  %157 = icmp sgt i32 %156, 0
  br i1 %157, label %158, label %170

158:                                              ; preds = %154, %166
  %159 = phi i32 [ %167, %166 ], [ 0, %154 ]
  %160 = load ptr, ptr %2, align 4, !tbaa !6
  %161 = icmp eq ptr %160, null
  br i1 %161, label %162, label %166

162:                                              ; preds = %158
  %163 = load ptr, ptr %151, align 4, !tbaa !41
  %164 = getelementptr inbounds %struct.Mapping, ptr %163, i32 %159, i32 1
  %165 = load ptr, ptr %164, align 4, !tbaa !43
  tail call void @free(ptr noundef %165)
  br label %166

166:                                              ; preds = %158, %162
  %167 = add nuw nsw i32 %159, 1
  %168 = load i32, ptr %155, align 4, !tbaa !42
  %169 = icmp slt i32 %167, %168
  br i1 %169, label %158, label %170, !llvm.loop !46

170:                                              ; preds = %166, %154
  %171 = load ptr, ptr %2, align 4, !tbaa !6
  %172 = icmp eq ptr %171, null
  br i1 %172, label %173, label %175

173:                                              ; preds = %170
  %174 = load ptr, ptr %151, align 4, !tbaa !41
  tail call void @free(ptr noundef %174)
  br label %175

175:                                              ; preds = %173, %170, %150
  %176 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 1
  %177 = load i32, ptr %176, align 4, !tbaa !47
  %178 = icmp sgt i32 %177, 0
  br i1 %178, label %179, label %204

179:                                              ; preds = %175, %198
  %180 = phi i32 [ %199, %198 ], [ 0, %175 ]
  %181 = load ptr, ptr %2, align 4, !tbaa !6
  %182 = icmp eq ptr %181, null
  br i1 %182, label %183, label %186

183:                                              ; preds = %179
  %184 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 37, i32 %180
  %185 = load ptr, ptr %184, align 4, !tbaa !17
  tail call void @free(ptr noundef %185)
  br label %186

186:                                              ; preds = %179, %183
  %187 = load ptr, ptr %2, align 4, !tbaa !6
  %188 = icmp eq ptr %187, null
  br i1 %188, label %189, label %192

189:                                              ; preds = %186
  %190 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 39, i32 %180
  %191 = load ptr, ptr %190, align 4, !tbaa !17
  tail call void @free(ptr noundef %191)
  br label %192

192:                                              ; preds = %186, %189
  %193 = load ptr, ptr %2, align 4, !tbaa !6
  %194 = icmp eq ptr %193, null
  br i1 %194, label %195, label %198

195:                                              ; preds = %192
  %196 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 41, i32 %180
  %197 = load ptr, ptr %196, align 4, !tbaa !17
  tail call void @free(ptr noundef %197)
  br label %198

198:                                              ; preds = %192, %195
  %199 = add nuw nsw i32 %180, 1
  %200 = load i32, ptr %176, align 4, !tbaa !47
  %201 = icmp slt i32 %199, %200
  %202 = icmp ult i32 %180, 15
  %203 = and i1 %202, %201
  br i1 %203, label %179, label %204, !llvm.loop !48

204:                                              ; preds = %198, %175
  br label %205

205:                                              ; preds = %204, %236
  %206 = phi i32 [ %237, %236 ], [ 0, %204 ]
  %207 = load ptr, ptr %2, align 4, !tbaa !6
  %208 = icmp eq ptr %207, null
  br i1 %208, label %209, label %212

209:                                              ; preds = %205
  %210 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 44, i32 %206
  %211 = load ptr, ptr %210, align 4, !tbaa !17
  tail call void @free(ptr noundef %211)
  br label %212

212:                                              ; preds = %205, %209
  %213 = load ptr, ptr %2, align 4, !tbaa !6
  %214 = icmp eq ptr %213, null
  br i1 %214, label %215, label %218

215:                                              ; preds = %212
  %216 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 45, i32 %206
  %217 = load ptr, ptr %216, align 4, !tbaa !17
  tail call void @free(ptr noundef %217)
  br label %218

218:                                              ; preds = %212, %215
  %219 = load ptr, ptr %2, align 4, !tbaa !6
  %220 = icmp eq ptr %219, null
  br i1 %220, label %221, label %224

221:                                              ; preds = %218
  %222 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 46, i32 %206
  %223 = load ptr, ptr %222, align 4, !tbaa !17
  tail call void @free(ptr noundef %223)
  br label %224

224:                                              ; preds = %218, %221
  %225 = load ptr, ptr %2, align 4, !tbaa !6
  %226 = icmp eq ptr %225, null
  br i1 %226, label %227, label %230

227:                                              ; preds = %224
  %228 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 47, i32 %206
  %229 = load ptr, ptr %228, align 4, !tbaa !17
  tail call void @free(ptr noundef %229)
  br label %230

230:                                              ; preds = %224, %227
  %231 = load ptr, ptr %2, align 4, !tbaa !6
  %232 = icmp eq ptr %231, null
  br i1 %232, label %233, label %236

233:                                              ; preds = %230
  %234 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 48, i32 %206
  %235 = load ptr, ptr %234, align 4, !tbaa !17
  tail call void @free(ptr noundef %235)
  br label %236

236:                                              ; preds = %230, %233
  %237 = add nuw nsw i32 %206, 1
  %238 = icmp eq i32 %206, 0
  br i1 %238, label %205, label %239, !llvm.loop !49

239:                                              ; preds = %236
  ret void
}

; Function Attrs: argmemonly mustprogress nofree norecurse nosync nounwind readonly willreturn
define dso_local i32 @stb_vorbis_get_sample_offset(ptr nocapture noundef readonly %0) local_unnamed_addr #1 {
  %2 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 43
  %3 = load i32, ptr %2, align 4, !tbaa !50
  %4 = icmp eq i32 %3, 0
  br i1 %4, label %8, label %5

5:                                                ; preds = %1
  %6 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 42
  %7 = load i32, ptr %6, align 4, !tbaa !51
  br label %8

8:                                                ; preds = %1, %5
  %9 = phi i32 [ %7, %5 ], [ -1, %1 ]
  ret i32 %9
}

; Function Attrs: argmemonly mustprogress nofree norecurse nosync nounwind willreturn
define dso_local void @stb_vorbis_get_info(ptr noalias nocapture writeonly sret(%struct.stb_vorbis_info) align 4 %0, ptr nocapture noundef readonly %1) local_unnamed_addr #2 {
  %3 = getelementptr inbounds %struct.stb_vorbis, ptr %1, i32 0, i32 1
  %4 = load i32, ptr %3, align 4, !tbaa !47
  %5 = getelementptr inbounds %struct.stb_vorbis_info, ptr %0, i32 0, i32 1
  store i32 %4, ptr %5, align 4, !tbaa !52
  %6 = load i32, ptr %1, align 4, !tbaa !54
  store i32 %6, ptr %0, align 4, !tbaa !55
  %7 = getelementptr inbounds %struct.stb_vorbis, ptr %1, i32 0, i32 2
  %8 = load i32, ptr %7, align 4, !tbaa !56
  %9 = getelementptr inbounds %struct.stb_vorbis_info, ptr %0, i32 0, i32 2
  store i32 %8, ptr %9, align 4, !tbaa !57
  %10 = getelementptr inbounds %struct.stb_vorbis, ptr %1, i32 0, i32 4
  %11 = load i32, ptr %10, align 4, !tbaa !58
  %12 = getelementptr inbounds %struct.stb_vorbis_info, ptr %0, i32 0, i32 3
  store i32 %11, ptr %12, align 4, !tbaa !59
  %13 = getelementptr inbounds %struct.stb_vorbis, ptr %1, i32 0, i32 3
  %14 = load i32, ptr %13, align 4, !tbaa !60
  %15 = getelementptr inbounds %struct.stb_vorbis_info, ptr %0, i32 0, i32 4
  store i32 %14, ptr %15, align 4, !tbaa !61
  %16 = getelementptr inbounds %struct.stb_vorbis, ptr %1, i32 0, i32 23
  %17 = load i32, ptr %16, align 4, !tbaa !62
  %18 = ashr i32 %17, 1
  %19 = getelementptr inbounds %struct.stb_vorbis_info, ptr %0, i32 0, i32 5
  store i32 %18, ptr %19, align 4, !tbaa !63
  ret void
}

; Function Attrs: argmemonly mustprogress nofree norecurse nosync nounwind willreturn
define dso_local void @stb_vorbis_get_comment(ptr noalias nocapture writeonly sret(%struct.stb_vorbis_comment) align 4 %0, ptr nocapture noundef readonly %1) local_unnamed_addr #2 {
  %3 = getelementptr inbounds %struct.stb_vorbis, ptr %1, i32 0, i32 5
  %4 = load ptr, ptr %3, align 4, !tbaa !14
  store ptr %4, ptr %0, align 4, !tbaa !64
  %5 = getelementptr inbounds %struct.stb_vorbis, ptr %1, i32 0, i32 6
  %6 = load i32, ptr %5, align 4, !tbaa !15
  %7 = getelementptr inbounds %struct.stb_vorbis_comment, ptr %0, i32 0, i32 1
  store i32 %6, ptr %7, align 4, !tbaa !66
  %8 = getelementptr inbounds %struct.stb_vorbis, ptr %1, i32 0, i32 7
  %9 = load ptr, ptr %8, align 4, !tbaa !16
  %10 = getelementptr inbounds %struct.stb_vorbis_comment, ptr %0, i32 0, i32 2
  store ptr %9, ptr %10, align 4, !tbaa !67
  ret void
}

; Function Attrs: argmemonly mustprogress nofree norecurse nosync nounwind willreturn
define dso_local i32 @stb_vorbis_get_error(ptr nocapture noundef %0) local_unnamed_addr #2 {
  %2 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %3 = load i32, ptr %2, align 4, !tbaa !68
  store i32 0, ptr %2, align 4, !tbaa !68
  ret i32 %3
}

; Function Attrs: argmemonly mustprogress nocallback nofree nosync nounwind willreturn
declare void @llvm.lifetime.start.p0(i64 immarg, ptr nocapture) #3

; Function Attrs: argmemonly mustprogress nocallback nofree nosync nounwind willreturn
declare void @llvm.lifetime.end.p0(i64 immarg, ptr nocapture) #3

; Function Attrs: argmemonly mustprogress nofree norecurse nosync nounwind willreturn writeonly
define dso_local void @stb_vorbis_flush_pushdata(ptr nocapture noundef writeonly %0) local_unnamed_addr #4 {
  %2 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 40
  store i32 0, ptr %2, align 4, !tbaa !69
  %3 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 66
  store i32 0, ptr %3, align 4, !tbaa !70
  %4 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 64
  store i32 0, ptr %4, align 4, !tbaa !71
  %5 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 43
  store i32 0, ptr %5, align 4, !tbaa !50
  %6 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 55
  store i8 0, ptr %6, align 1, !tbaa !72
  %7 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 65
  store i32 0, ptr %7, align 4, !tbaa !73
  %8 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 68
  store i32 0, ptr %8, align 4, !tbaa !74
  %9 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 69
  store i32 0, ptr %9, align 4, !tbaa !75
  ret void
}

; Function Attrs: nounwind
define dso_local i32 @stb_vorbis_decode_frame_pushdata(ptr noundef %0, ptr noundef %1, i32 noundef %2, ptr noundef writeonly %3, ptr nocapture noundef writeonly %4, ptr nocapture noundef writeonly %5) local_unnamed_addr #0 {
  %7 = alloca i32, align 4
  %8 = alloca i32, align 4
  %9 = alloca i32, align 4
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %7) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %8) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %9) #23
  %10 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 12
  %11 = load i8, ptr %10, align 4, !tbaa !76
  %12 = icmp eq i8 %11, 0
  br i1 %12, label %13, label %15

13:                                               ; preds = %6
  %14 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 2, ptr %14, align 4
  br label %363

15:                                               ; preds = %6
  %16 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 66
  %17 = load i32, ptr %16, align 4, !tbaa !70
  %18 = icmp sgt i32 %17, -1
  br i1 %18, label %19, label %225

19:                                               ; preds = %15
  store i32 0, ptr %5, align 4, !tbaa !77
  %20 = load i32, ptr %16, align 4, !tbaa !70
  %21 = icmp sgt i32 %20, 0
  br i1 %21, label %22, label %27

22:                                               ; preds = %19, %22
  %23 = phi i32 [ %25, %22 ], [ 0, %19 ]
  %24 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 67, i32 %23, i32 3
  store i32 0, ptr %24, align 4, !tbaa !78
  %25 = add nuw nsw i32 %23, 1
  %26 = icmp eq i32 %25, %20
  br i1 %26, label %27, label %22, !llvm.loop !80

27:                                               ; preds = %22, %19
  %28 = icmp slt i32 %20, 4
  br i1 %28, label %29, label %164

29:                                               ; preds = %27
  %30 = icmp slt i32 %2, 4
  br i1 %30, label %363, label %31

31:                                               ; preds = %29
  %32 = add nsw i32 %2, -3
  br label %33

33:                                               ; preds = %160, %31
  %34 = phi i32 [ %161, %160 ], [ %32, %31 ]
  %35 = phi i32 [ %162, %160 ], [ 0, %31 ]
  %36 = getelementptr inbounds i8, ptr %1, i32 %35
  %37 = load i8, ptr %36, align 1, !tbaa !81
  %38 = icmp eq i8 %37, 79
  br i1 %38, label %39, label %160

39:                                               ; preds = %33
  %40 = tail call i32 @memcmp(ptr noundef nonnull dereferenceable(4) %36, ptr noundef nonnull dereferenceable(4) @ogg_page_header, i32 noundef 4)
  %41 = icmp eq i32 %40, 0
  br i1 %41, label %42, label %160

42:                                               ; preds = %39
  %43 = add nuw nsw i32 %35, 26
  %44 = icmp slt i32 %43, %34
  br i1 %44, label %45, label %156

45:                                               ; preds = %42
  %46 = add nuw nsw i32 %35, 27
  %47 = getelementptr inbounds i8, ptr %1, i32 %43
  %48 = load i8, ptr %47, align 1, !tbaa !81
  %49 = zext i8 %48 to i32
  %50 = add nuw nsw i32 %46, %49
  %51 = icmp slt i32 %50, %34
  br i1 %51, label %52, label %156

52:                                               ; preds = %45
  %53 = add nuw nsw i32 %49, 27
  %54 = icmp eq i8 %48, 0
  br i1 %54, label %55, label %57

55:                                               ; preds = %57, %52
  %56 = phi i32 [ %53, %52 ], [ %64, %57 ]
  br label %67

57:                                               ; preds = %52, %57
  %58 = phi i32 [ %64, %57 ], [ %53, %52 ]
  %59 = phi i32 [ %65, %57 ], [ 0, %52 ]
  %60 = add nuw nsw i32 %59, %46
  %61 = getelementptr inbounds i8, ptr %1, i32 %60
  %62 = load i8, ptr %61, align 1, !tbaa !81
  %63 = zext i8 %62 to i32
  %64 = add nuw nsw i32 %58, %63
  %65 = add nuw nsw i32 %59, 1
  %66 = icmp eq i32 %65, %49
  br i1 %66, label %55, label %57, !llvm.loop !82

67:                                               ; preds = %67, %55
  %68 = phi i32 [ 0, %55 ], [ %79, %67 ]
  %69 = phi i32 [ 0, %55 ], [ %80, %67 ]
  %70 = add nuw nsw i32 %69, %35
  %71 = getelementptr inbounds i8, ptr %1, i32 %70
  %72 = load i8, ptr %71, align 1, !tbaa !81
  %73 = shl i32 %68, 8
  %74 = zext i8 %72 to i32
  %75 = lshr i32 %68, 24
  %76 = xor i32 %75, %74
  %77 = getelementptr inbounds [256 x i32], ptr @crc_table, i32 0, i32 %76
  %78 = load i32, ptr %77, align 4, !tbaa !77
  %79 = xor i32 %78, %73
  %80 = add nuw nsw i32 %69, 1
  %81 = icmp eq i32 %80, 22
  br i1 %81, label %82, label %67, !llvm.loop !83

82:                                               ; preds = %67, %82
  %83 = phi i32 [ %89, %82 ], [ %79, %67 ]
  %84 = phi i32 [ %90, %82 ], [ 22, %67 ]
  %85 = shl i32 %83, 8
  %86 = lshr i32 %83, 24
  %87 = getelementptr inbounds [256 x i32], ptr @crc_table, i32 0, i32 %86
  %88 = load i32, ptr %87, align 4, !tbaa !77
  %89 = xor i32 %88, %85
  %90 = add nuw nsw i32 %84, 1
  %91 = icmp eq i32 %90, 26
  br i1 %91, label %92, label %82, !llvm.loop !84

92:                                               ; preds = %82
  %93 = load i32, ptr %16, align 4, !tbaa !70
  %94 = add nsw i32 %93, 1
  store i32 %94, ptr %16, align 4, !tbaa !70
  %95 = add nsw i32 %56, -26
  %96 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 67, i32 %93
  %97 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 67, i32 %93, i32 1
  store i32 %95, ptr %97, align 4, !tbaa !85
  %98 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 67, i32 %93, i32 2
  store i32 %89, ptr %98, align 4, !tbaa !86
  %99 = add nuw nsw i32 %35, 22
  %100 = getelementptr inbounds i8, ptr %1, i32 %99
  %101 = load i8, ptr %100, align 1, !tbaa !81
  %102 = zext i8 %101 to i32
  %103 = add nuw nsw i32 %35, 23
  %104 = getelementptr inbounds i8, ptr %1, i32 %103
  %105 = load i8, ptr %104, align 1, !tbaa !81
  %106 = zext i8 %105 to i32
  %107 = shl nuw nsw i32 %106, 8
  %108 = or i32 %107, %102
  %109 = add nuw nsw i32 %35, 24
  %110 = getelementptr inbounds i8, ptr %1, i32 %109
  %111 = load i8, ptr %110, align 1, !tbaa !81
  %112 = zext i8 %111 to i32
  %113 = shl nuw nsw i32 %112, 16
  %114 = or i32 %108, %113
  %115 = add nuw nsw i32 %35, 25
  %116 = getelementptr inbounds i8, ptr %1, i32 %115
  %117 = load i8, ptr %116, align 1, !tbaa !81
  %118 = zext i8 %117 to i32
  %119 = shl nuw i32 %118, 24
  %120 = or i32 %114, %119
  store i32 %120, ptr %96, align 4, !tbaa !87
  %121 = load i8, ptr %47, align 1, !tbaa !81
  %122 = zext i8 %121 to i32
  %123 = add nuw i32 %43, %122
  %124 = getelementptr inbounds i8, ptr %1, i32 %123
  %125 = load i8, ptr %124, align 1, !tbaa !81
  %126 = icmp eq i8 %125, -1
  br i1 %126, label %150, label %127

127:                                              ; preds = %92
  %128 = add nuw nsw i32 %35, 6
  %129 = getelementptr inbounds i8, ptr %1, i32 %128
  %130 = load i8, ptr %129, align 1, !tbaa !81
  %131 = zext i8 %130 to i32
  %132 = add nuw nsw i32 %35, 7
  %133 = getelementptr inbounds i8, ptr %1, i32 %132
  %134 = load i8, ptr %133, align 1, !tbaa !81
  %135 = zext i8 %134 to i32
  %136 = shl nuw nsw i32 %135, 8
  %137 = or i32 %136, %131
  %138 = add nuw nsw i32 %35, 8
  %139 = getelementptr inbounds i8, ptr %1, i32 %138
  %140 = load i8, ptr %139, align 1, !tbaa !81
  %141 = zext i8 %140 to i32
  %142 = shl nuw nsw i32 %141, 16
  %143 = or i32 %137, %142
  %144 = add nuw nsw i32 %35, 9
  %145 = getelementptr inbounds i8, ptr %1, i32 %144
  %146 = load i8, ptr %145, align 1, !tbaa !81
  %147 = zext i8 %146 to i32
  %148 = shl nuw i32 %147, 24
  %149 = or i32 %143, %148
  br label %150

150:                                              ; preds = %92, %127
  %151 = phi i32 [ %149, %127 ], [ -1, %92 ]
  %152 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 67, i32 %93, i32 4
  store i32 %151, ptr %152, align 4, !tbaa !88
  %153 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 67, i32 %93, i32 3
  store i32 %43, ptr %153, align 4, !tbaa !78
  %154 = icmp eq i32 %94, 4
  %155 = select i1 %154, i32 5, i32 0
  br label %156

156:                                              ; preds = %150, %45, %42
  %157 = phi i32 [ %35, %45 ], [ %35, %42 ], [ %34, %150 ]
  %158 = phi i32 [ 5, %45 ], [ 5, %42 ], [ %155, %150 ]
  %159 = icmp eq i32 %158, 0
  br i1 %159, label %160, label %164

160:                                              ; preds = %156, %39, %33
  %161 = phi i32 [ %157, %156 ], [ %34, %39 ], [ %34, %33 ]
  %162 = add nuw nsw i32 %35, 1
  %163 = icmp slt i32 %162, %161
  br i1 %163, label %33, label %164, !llvm.loop !89

164:                                              ; preds = %160, %156, %27
  %165 = phi i32 [ %2, %27 ], [ %157, %156 ], [ %161, %160 ]
  %166 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 40
  %167 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 56
  %168 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 42
  %169 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 43
  br label %170

170:                                              ; preds = %220, %164
  %171 = phi i32 [ 0, %164 ], [ %221, %220 ]
  %172 = phi i32 [ %165, %164 ], [ %222, %220 ]
  %173 = phi i32 [ undef, %164 ], [ %224, %220 ]
  %174 = load i32, ptr %16, align 4, !tbaa !70
  %175 = icmp slt i32 %171, %174
  br i1 %175, label %176, label %363

176:                                              ; preds = %170
  %177 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 67, i32 %171
  %178 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 67, i32 %171, i32 3
  %179 = load i32, ptr %178, align 4, !tbaa !78
  %180 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 67, i32 %171, i32 1
  %181 = load i32, ptr %180, align 4, !tbaa !85
  %182 = sub nsw i32 %172, %179
  %183 = tail call i32 @llvm.smin.i32(i32 %181, i32 %182)
  %184 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 67, i32 %171, i32 2
  %185 = load i32, ptr %184, align 4, !tbaa !86
  %186 = icmp sgt i32 %183, 0
  br i1 %186, label %187, label %202

187:                                              ; preds = %176, %187
  %188 = phi i32 [ %200, %187 ], [ 0, %176 ]
  %189 = phi i32 [ %199, %187 ], [ %185, %176 ]
  %190 = add nsw i32 %188, %179
  %191 = getelementptr inbounds i8, ptr %1, i32 %190
  %192 = load i8, ptr %191, align 1, !tbaa !81
  %193 = shl i32 %189, 8
  %194 = zext i8 %192 to i32
  %195 = lshr i32 %189, 24
  %196 = xor i32 %195, %194
  %197 = getelementptr inbounds [256 x i32], ptr @crc_table, i32 0, i32 %196
  %198 = load i32, ptr %197, align 4, !tbaa !77
  %199 = xor i32 %198, %193
  %200 = add nuw nsw i32 %188, 1
  %201 = icmp eq i32 %200, %183
  br i1 %201, label %202, label %187, !llvm.loop !90

202:                                              ; preds = %187, %176
  %203 = phi i32 [ %185, %176 ], [ %199, %187 ]
  %204 = sub nsw i32 %181, %183
  store i32 %204, ptr %180, align 4, !tbaa !85
  store i32 %203, ptr %184, align 4, !tbaa !86
  %205 = icmp sgt i32 %181, %182
  br i1 %205, label %218, label %206

206:                                              ; preds = %202
  %207 = load i32, ptr %177, align 4, !tbaa !87
  %208 = icmp eq i32 %203, %207
  br i1 %208, label %209, label %215

209:                                              ; preds = %206
  %210 = add nsw i32 %183, %179
  store i32 -1, ptr %16, align 4, !tbaa !70
  store i32 0, ptr %166, align 4, !tbaa !69
  store i32 -1, ptr %167, align 4, !tbaa !91
  %211 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 67, i32 %171, i32 4
  %212 = load i32, ptr %211, align 4, !tbaa !88
  store i32 %212, ptr %168, align 4, !tbaa !51
  %213 = icmp ne i32 %212, -1
  %214 = zext i1 %213 to i32
  store i32 %214, ptr %169, align 4, !tbaa !50
  br label %220

215:                                              ; preds = %206
  %216 = add nsw i32 %174, -1
  store i32 %216, ptr %16, align 4, !tbaa !70
  %217 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 67, i32 %216
  tail call void @llvm.memcpy.p0.p0.i32(ptr noundef nonnull align 4 dereferenceable(20) %177, ptr noundef nonnull align 4 dereferenceable(20) %217, i32 20, i1 false), !tbaa.struct !92
  br label %220

218:                                              ; preds = %202
  %219 = add nsw i32 %171, 1
  br label %220

220:                                              ; preds = %218, %215, %209
  %221 = phi i32 [ %171, %209 ], [ %171, %215 ], [ %219, %218 ]
  %222 = phi i32 [ %210, %209 ], [ %172, %215 ], [ %172, %218 ]
  %223 = phi i1 [ false, %209 ], [ true, %215 ], [ true, %218 ]
  %224 = phi i32 [ %210, %209 ], [ %173, %215 ], [ %173, %218 ]
  br i1 %223, label %170, label %363, !llvm.loop !93

225:                                              ; preds = %15
  %226 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  store ptr %1, ptr %226, align 4, !tbaa !94
  %227 = getelementptr inbounds i8, ptr %1, i32 %2
  %228 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  store ptr %227, ptr %228, align 4, !tbaa !95
  %229 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 0, ptr %229, align 4, !tbaa !68
  %230 = tail call fastcc i32 @is_whole_packet_present(ptr noundef %0)
  %231 = icmp eq i32 %230, 0
  br i1 %231, label %232, label %233

232:                                              ; preds = %225
  store i32 0, ptr %5, align 4, !tbaa !77
  br label %363

233:                                              ; preds = %225
  %234 = call fastcc i32 @vorbis_decode_packet(ptr noundef %0, ptr noundef nonnull %7, ptr noundef nonnull %9, ptr noundef nonnull %8)
  %235 = icmp eq i32 %234, 0
  br i1 %235, label %236, label %338

236:                                              ; preds = %233
  %237 = load i32, ptr %229, align 4, !tbaa !68
  switch i32 %237, label %330 [
    i32 35, label %238
    i32 32, label %282
  ]

238:                                              ; preds = %236
  store i32 0, ptr %229, align 4, !tbaa !68
  %239 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  %240 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  %241 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %242 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  %243 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  %244 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 60
  br label %245

245:                                              ; preds = %274, %238
  %246 = load i8, ptr %240, align 4, !tbaa !96
  %247 = icmp eq i8 %246, 0
  br i1 %247, label %248, label %254

248:                                              ; preds = %245
  %249 = load i32, ptr %241, align 4, !tbaa !97
  %250 = icmp eq i32 %249, 0
  br i1 %250, label %251, label %271

251:                                              ; preds = %248
  %252 = tail call fastcc i32 @next_segment(ptr noundef %0)
  %253 = icmp eq i32 %252, 0
  br i1 %253, label %271, label %254

254:                                              ; preds = %251, %245
  %255 = load i8, ptr %240, align 4, !tbaa !96
  %256 = icmp eq i8 %255, 0
  br i1 %256, label %257, label %258

257:                                              ; preds = %254
  tail call void @__assert_fail(ptr noundef nonnull @.str.7, ptr noundef nonnull @.str.1, i32 noundef 1569, ptr noundef nonnull @__func__.get8_packet_raw) #23
  br label %258

258:                                              ; preds = %257, %254
  %259 = load i8, ptr %240, align 4, !tbaa !96
  %260 = add i8 %259, -1
  store i8 %260, ptr %240, align 4, !tbaa !96
  %261 = load i32, ptr %242, align 4, !tbaa !98
  %262 = add nsw i32 %261, 1
  store i32 %262, ptr %242, align 4, !tbaa !98
  %263 = load ptr, ptr %226, align 4, !tbaa !94
  %264 = load ptr, ptr %228, align 4, !tbaa !95
  %265 = icmp ult ptr %263, %264
  br i1 %265, label %267, label %266

266:                                              ; preds = %258
  store i32 1, ptr %243, align 4, !tbaa !99
  br label %271

267:                                              ; preds = %258
  %268 = getelementptr inbounds i8, ptr %263, i32 1
  store ptr %268, ptr %226, align 4, !tbaa !94
  %269 = load i8, ptr %263, align 1, !tbaa !81
  %270 = zext i8 %269 to i32
  br label %271

271:                                              ; preds = %248, %251, %266, %267
  %272 = phi i32 [ -1, %248 ], [ -1, %251 ], [ 0, %266 ], [ %270, %267 ]
  store i32 0, ptr %244, align 4, !tbaa !100
  %273 = icmp eq i32 %272, -1
  br i1 %273, label %277, label %274

274:                                              ; preds = %271
  %275 = load i32, ptr %239, align 4, !tbaa !99
  %276 = icmp eq i32 %275, 0
  br i1 %276, label %245, label %277, !llvm.loop !101

277:                                              ; preds = %274, %271
  store i32 0, ptr %5, align 4, !tbaa !77
  %278 = load ptr, ptr %226, align 4, !tbaa !94
  %279 = ptrtoint ptr %278 to i32
  %280 = ptrtoint ptr %1 to i32
  %281 = sub i32 %279, %280
  br label %363

282:                                              ; preds = %236
  %283 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 40
  %284 = load i32, ptr %283, align 4, !tbaa !69
  %285 = icmp eq i32 %284, 0
  br i1 %285, label %286, label %330

286:                                              ; preds = %282
  store i32 0, ptr %229, align 4, !tbaa !68
  %287 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  %288 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  %289 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %290 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  %291 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  %292 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 60
  br label %293

293:                                              ; preds = %322, %286
  %294 = load i8, ptr %288, align 4, !tbaa !96
  %295 = icmp eq i8 %294, 0
  br i1 %295, label %296, label %302

296:                                              ; preds = %293
  %297 = load i32, ptr %289, align 4, !tbaa !97
  %298 = icmp eq i32 %297, 0
  br i1 %298, label %299, label %319

299:                                              ; preds = %296
  %300 = tail call fastcc i32 @next_segment(ptr noundef %0)
  %301 = icmp eq i32 %300, 0
  br i1 %301, label %319, label %302

302:                                              ; preds = %299, %293
  %303 = load i8, ptr %288, align 4, !tbaa !96
  %304 = icmp eq i8 %303, 0
  br i1 %304, label %305, label %306

305:                                              ; preds = %302
  tail call void @__assert_fail(ptr noundef nonnull @.str.7, ptr noundef nonnull @.str.1, i32 noundef 1569, ptr noundef nonnull @__func__.get8_packet_raw) #23
  br label %306

306:                                              ; preds = %305, %302
  %307 = load i8, ptr %288, align 4, !tbaa !96
  %308 = add i8 %307, -1
  store i8 %308, ptr %288, align 4, !tbaa !96
  %309 = load i32, ptr %290, align 4, !tbaa !98
  %310 = add nsw i32 %309, 1
  store i32 %310, ptr %290, align 4, !tbaa !98
  %311 = load ptr, ptr %226, align 4, !tbaa !94
  %312 = load ptr, ptr %228, align 4, !tbaa !95
  %313 = icmp ult ptr %311, %312
  br i1 %313, label %315, label %314

314:                                              ; preds = %306
  store i32 1, ptr %291, align 4, !tbaa !99
  br label %319

315:                                              ; preds = %306
  %316 = getelementptr inbounds i8, ptr %311, i32 1
  store ptr %316, ptr %226, align 4, !tbaa !94
  %317 = load i8, ptr %311, align 1, !tbaa !81
  %318 = zext i8 %317 to i32
  br label %319

319:                                              ; preds = %296, %299, %314, %315
  %320 = phi i32 [ -1, %296 ], [ -1, %299 ], [ 0, %314 ], [ %318, %315 ]
  store i32 0, ptr %292, align 4, !tbaa !100
  %321 = icmp eq i32 %320, -1
  br i1 %321, label %325, label %322

322:                                              ; preds = %319
  %323 = load i32, ptr %287, align 4, !tbaa !99
  %324 = icmp eq i32 %323, 0
  br i1 %324, label %293, label %325, !llvm.loop !102

325:                                              ; preds = %322, %319
  store i32 0, ptr %5, align 4, !tbaa !77
  %326 = load ptr, ptr %226, align 4, !tbaa !94
  %327 = ptrtoint ptr %326 to i32
  %328 = ptrtoint ptr %1 to i32
  %329 = sub i32 %327, %328
  br label %363

330:                                              ; preds = %236, %282
  %331 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 40
  store i32 0, ptr %331, align 4, !tbaa !69
  store i32 0, ptr %16, align 4, !tbaa !70
  %332 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 64
  store i32 0, ptr %332, align 4, !tbaa !71
  %333 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 43
  store i32 0, ptr %333, align 4, !tbaa !50
  %334 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 55
  store i8 0, ptr %334, align 1, !tbaa !72
  %335 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 65
  store i32 0, ptr %335, align 4, !tbaa !73
  %336 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 68
  store i32 0, ptr %336, align 4, !tbaa !74
  %337 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 69
  store i32 0, ptr %337, align 4, !tbaa !75
  store i32 0, ptr %5, align 4, !tbaa !77
  br label %363

338:                                              ; preds = %233
  %339 = load i32, ptr %7, align 4, !tbaa !77
  %340 = load i32, ptr %9, align 4, !tbaa !77
  %341 = load i32, ptr %8, align 4, !tbaa !77
  %342 = tail call fastcc i32 @vorbis_finish_frame(ptr noundef %0, i32 noundef %339, i32 noundef %340, i32 noundef %341)
  store i32 %342, ptr %7, align 4, !tbaa !77
  %343 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 1
  %344 = load i32, ptr %343, align 4, !tbaa !47
  %345 = icmp sgt i32 %344, 0
  br i1 %345, label %346, label %354

346:                                              ; preds = %338, %346
  %347 = phi i32 [ %352, %346 ], [ 0, %338 ]
  %348 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 37, i32 %347
  %349 = load ptr, ptr %348, align 4, !tbaa !17
  %350 = getelementptr inbounds float, ptr %349, i32 %340
  %351 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 38, i32 %347
  store ptr %350, ptr %351, align 4, !tbaa !17
  %352 = add nuw nsw i32 %347, 1
  %353 = icmp eq i32 %352, %344
  br i1 %353, label %354, label %346, !llvm.loop !103

354:                                              ; preds = %346, %338
  %355 = icmp eq ptr %3, null
  br i1 %355, label %357, label %356

356:                                              ; preds = %354
  store i32 %344, ptr %3, align 4, !tbaa !77
  br label %357

357:                                              ; preds = %356, %354
  store i32 %342, ptr %5, align 4, !tbaa !77
  %358 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 38
  store ptr %358, ptr %4, align 4, !tbaa !17
  %359 = load ptr, ptr %226, align 4, !tbaa !94
  %360 = ptrtoint ptr %359 to i32
  %361 = ptrtoint ptr %1 to i32
  %362 = sub i32 %360, %361
  br label %363

363:                                              ; preds = %220, %170, %29, %277, %325, %330, %357, %232, %13
  %364 = phi i32 [ %362, %357 ], [ 0, %232 ], [ 0, %13 ], [ %281, %277 ], [ %329, %325 ], [ 1, %330 ], [ 0, %29 ], [ %224, %220 ], [ %172, %170 ]
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %9) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %8) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %7) #23
  ret i32 %364
}

; Function Attrs: nofree nounwind
define internal fastcc i32 @is_whole_packet_present(ptr nocapture noundef %0) unnamed_addr #5 {
  %2 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 56
  %3 = load i32, ptr %2, align 4, !tbaa !91
  %4 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %5 = load ptr, ptr %4, align 4, !tbaa !94
  %6 = icmp eq i32 %3, -1
  br i1 %6, label %33, label %7

7:                                                ; preds = %1
  %8 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 51
  %9 = load i32, ptr %8, align 4, !tbaa !104
  %10 = icmp slt i32 %3, %9
  br i1 %10, label %11, label %22

11:                                               ; preds = %7, %19
  %12 = phi i32 [ %20, %19 ], [ %3, %7 ]
  %13 = phi ptr [ %17, %19 ], [ %5, %7 ]
  %14 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 52, i32 %12
  %15 = load i8, ptr %14, align 1, !tbaa !81
  %16 = zext i8 %15 to i32
  %17 = getelementptr inbounds i8, ptr %13, i32 %16
  %18 = icmp eq i8 %15, -1
  br i1 %18, label %19, label %22

19:                                               ; preds = %11
  %20 = add i32 %12, 1
  %21 = icmp eq i32 %20, %9
  br i1 %21, label %22, label %11, !llvm.loop !105

22:                                               ; preds = %19, %11, %7
  %23 = phi i32 [ %3, %7 ], [ %9, %19 ], [ %12, %11 ]
  %24 = phi ptr [ %5, %7 ], [ %17, %11 ], [ %17, %19 ]
  %25 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %26 = load ptr, ptr %25, align 4, !tbaa !95
  %27 = icmp ugt ptr %24, %26
  br i1 %27, label %28, label %30

28:                                               ; preds = %22
  %29 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 1, ptr %29, align 4
  br label %114

30:                                               ; preds = %22
  %31 = icmp eq i32 %23, %9
  %32 = select i1 %31, i32 -1, i32 %23
  br label %33

33:                                               ; preds = %30, %1
  %34 = phi i32 [ 0, %30 ], [ 1, %1 ]
  %35 = phi ptr [ %24, %30 ], [ %5, %1 ]
  %36 = phi i32 [ %32, %30 ], [ -1, %1 ]
  %37 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %38 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %39 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %40 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %41 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 40
  %42 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %43 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %44 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %45 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  br label %46

46:                                               ; preds = %109, %33
  %47 = phi i32 [ %34, %33 ], [ %110, %109 ]
  %48 = phi ptr [ %35, %33 ], [ %111, %109 ]
  %49 = phi i32 [ %36, %33 ], [ %113, %109 ]
  %50 = icmp eq i32 %49, -1
  br i1 %50, label %51, label %114

51:                                               ; preds = %46
  %52 = getelementptr inbounds i8, ptr %48, i32 26
  %53 = load ptr, ptr %37, align 4, !tbaa !95
  %54 = icmp ult ptr %52, %53
  br i1 %54, label %56, label %55

55:                                               ; preds = %51
  store i32 1, ptr %38, align 4
  br label %109

56:                                               ; preds = %51
  %57 = tail call i32 @memcmp(ptr noundef nonnull dereferenceable(4) %48, ptr noundef nonnull dereferenceable(4) @ogg_page_header, i32 noundef 4)
  %58 = icmp eq i32 %57, 0
  br i1 %58, label %60, label %59

59:                                               ; preds = %56
  store i32 21, ptr %39, align 4
  br label %109

60:                                               ; preds = %56
  %61 = getelementptr inbounds i8, ptr %48, i32 4
  %62 = load i8, ptr %61, align 1, !tbaa !81
  %63 = icmp eq i8 %62, 0
  br i1 %63, label %65, label %64

64:                                               ; preds = %60
  store i32 21, ptr %40, align 4
  br label %109

65:                                               ; preds = %60
  %66 = icmp eq i32 %47, 0
  br i1 %66, label %76, label %67

67:                                               ; preds = %65
  %68 = load i32, ptr %41, align 4, !tbaa !69
  %69 = icmp eq i32 %68, 0
  br i1 %69, label %82, label %70

70:                                               ; preds = %67
  %71 = getelementptr inbounds i8, ptr %48, i32 5
  %72 = load i8, ptr %71, align 1, !tbaa !81
  %73 = and i8 %72, 1
  %74 = icmp eq i8 %73, 0
  br i1 %74, label %82, label %75

75:                                               ; preds = %70
  store i32 21, ptr %42, align 4
  br label %109

76:                                               ; preds = %65
  %77 = getelementptr inbounds i8, ptr %48, i32 5
  %78 = load i8, ptr %77, align 1, !tbaa !81
  %79 = and i8 %78, 1
  %80 = icmp eq i8 %79, 0
  br i1 %80, label %81, label %82

81:                                               ; preds = %76
  store i32 21, ptr %45, align 4
  br label %109

82:                                               ; preds = %76, %67, %70
  %83 = load i8, ptr %52, align 1, !tbaa !81
  %84 = zext i8 %83 to i32
  %85 = getelementptr inbounds i8, ptr %48, i32 27
  %86 = getelementptr inbounds i8, ptr %85, i32 %84
  %87 = icmp ugt ptr %86, %53
  br i1 %87, label %90, label %88

88:                                               ; preds = %82
  %89 = icmp eq i8 %83, 0
  br i1 %89, label %102, label %91

90:                                               ; preds = %82
  store i32 1, ptr %44, align 4
  br label %109

91:                                               ; preds = %88, %99
  %92 = phi i32 [ %100, %99 ], [ 0, %88 ]
  %93 = phi ptr [ %97, %99 ], [ %86, %88 ]
  %94 = getelementptr inbounds i8, ptr %85, i32 %92
  %95 = load i8, ptr %94, align 1, !tbaa !81
  %96 = zext i8 %95 to i32
  %97 = getelementptr inbounds i8, ptr %93, i32 %96
  %98 = icmp eq i8 %95, -1
  br i1 %98, label %99, label %102

99:                                               ; preds = %91
  %100 = add nuw nsw i32 %92, 1
  %101 = icmp eq i32 %100, %84
  br i1 %101, label %102, label %91, !llvm.loop !106

102:                                              ; preds = %99, %91, %88
  %103 = phi i32 [ 0, %88 ], [ %84, %99 ], [ %92, %91 ]
  %104 = phi ptr [ %86, %88 ], [ %97, %91 ], [ %97, %99 ]
  %105 = icmp eq i32 %103, %84
  %106 = select i1 %105, i32 -1, i32 %103
  %107 = icmp ugt ptr %104, %53
  br i1 %107, label %108, label %109

108:                                              ; preds = %102
  store i32 1, ptr %43, align 4
  br label %109

109:                                              ; preds = %102, %108, %90, %81, %75, %64, %59, %55
  %110 = phi i32 [ %47, %55 ], [ %47, %59 ], [ %47, %64 ], [ 1, %75 ], [ %47, %90 ], [ %47, %108 ], [ 0, %81 ], [ 0, %102 ]
  %111 = phi ptr [ %48, %55 ], [ %48, %59 ], [ %48, %64 ], [ %48, %75 ], [ %86, %90 ], [ %104, %108 ], [ %48, %81 ], [ %104, %102 ]
  %112 = phi i1 [ false, %55 ], [ false, %59 ], [ false, %64 ], [ false, %75 ], [ false, %90 ], [ false, %108 ], [ false, %81 ], [ true, %102 ]
  %113 = phi i32 [ -1, %55 ], [ -1, %59 ], [ -1, %64 ], [ -1, %75 ], [ -1, %90 ], [ %106, %108 ], [ -1, %81 ], [ %106, %102 ]
  br i1 %112, label %46, label %114, !llvm.loop !107

114:                                              ; preds = %46, %109, %28
  %115 = phi i32 [ 0, %28 ], [ 0, %109 ], [ 1, %46 ]
  ret i32 %115
}

; Function Attrs: nounwind
define internal fastcc i32 @vorbis_decode_packet(ptr noundef %0, ptr nocapture noundef writeonly %1, ptr nocapture noundef %2, ptr nocapture noundef %3) unnamed_addr #0 {
  %5 = alloca [256 x i32], align 4
  %6 = alloca [256 x i32], align 4
  %7 = alloca [256 x i8], align 1
  %8 = alloca [16 x ptr], align 4
  %9 = alloca [256 x i8], align 1
  %10 = alloca i32, align 4
  %11 = alloca i32, align 4
  %12 = alloca i32, align 4
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %10) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %11) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %12) #23
  %13 = call fastcc i32 @vorbis_decode_initial(ptr noundef %0, ptr noundef %2, ptr noundef nonnull %11, ptr noundef %3, ptr noundef nonnull %12, ptr noundef nonnull %10)
  %14 = icmp eq i32 %13, 0
  br i1 %14, label %804, label %15

15:                                               ; preds = %4
  %16 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 35
  %17 = load i32, ptr %10, align 4, !tbaa !77
  %18 = getelementptr inbounds %struct.Mode, ptr %16, i32 %17
  %19 = load i32, ptr %2, align 4, !tbaa !77
  %20 = load i32, ptr %3, align 4, !tbaa !77
  %21 = load i32, ptr %12, align 4, !tbaa !77
  call void @llvm.lifetime.start.p0(i64 1024, ptr nonnull %5) #23
  call void @llvm.lifetime.start.p0(i64 1024, ptr nonnull %6) #23
  %22 = load i8, ptr %18, align 2, !tbaa !108
  %23 = zext i8 %22 to i32
  %24 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 21, i32 %23
  %25 = load i32, ptr %24, align 4, !tbaa !77
  %26 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 33
  %27 = load ptr, ptr %26, align 4, !tbaa !41
  %28 = getelementptr inbounds %struct.Mode, ptr %16, i32 %17, i32 1
  %29 = load i8, ptr %28, align 1, !tbaa !110
  %30 = zext i8 %29 to i32
  %31 = getelementptr inbounds %struct.Mapping, ptr %27, i32 %30
  %32 = ashr i32 %25, 1
  %33 = sub nsw i32 0, %32
  %34 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 1
  %35 = load i32, ptr %34, align 4, !tbaa !47
  %36 = icmp sgt i32 %35, 0
  br i1 %36, label %37, label %405

37:                                               ; preds = %15
  %38 = getelementptr inbounds %struct.Mapping, ptr %27, i32 %30, i32 1
  %39 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 28
  %40 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 25
  %41 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 60
  %42 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  %43 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  %44 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %45 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  %46 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %47 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %48 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  %49 = getelementptr inbounds [256 x i8], ptr %7, i32 0, i32 1
  %50 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  br label %55

51:                                               ; preds = %404
  %52 = add nuw nsw i32 %56, 1
  %53 = load i32, ptr %34, align 4, !tbaa !47
  %54 = icmp slt i32 %52, %53
  br i1 %54, label %55, label %405, !llvm.loop !111

55:                                               ; preds = %51, %37
  %56 = phi i32 [ 0, %37 ], [ %52, %51 ]
  %57 = load ptr, ptr %38, align 4, !tbaa !43
  %58 = getelementptr inbounds %struct.MappingChannel, ptr %57, i32 %56, i32 2
  %59 = load i8, ptr %58, align 1, !tbaa !112
  %60 = zext i8 %59 to i32
  %61 = getelementptr inbounds [256 x i32], ptr %5, i32 0, i32 %56
  store i32 0, ptr %61, align 4, !tbaa !77
  %62 = getelementptr inbounds %struct.Mapping, ptr %27, i32 %30, i32 3, i32 %60
  %63 = load i8, ptr %62, align 1, !tbaa !81
  %64 = zext i8 %63 to i32
  %65 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 27, i32 %64
  %66 = load i16, ptr %65, align 2, !tbaa !114
  %67 = icmp eq i16 %66, 0
  br i1 %67, label %68, label %69

68:                                               ; preds = %55
  store i32 21, ptr %50, align 4
  br label %404

69:                                               ; preds = %55
  %70 = load ptr, ptr %39, align 4, !tbaa !40
  %71 = getelementptr inbounds %union.Floor, ptr %70, i32 %64
  %72 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 1)
  %73 = icmp eq i32 %72, 0
  br i1 %73, label %403, label %74

74:                                               ; preds = %69
  call void @llvm.lifetime.start.p0(i64 256, ptr nonnull %7) #23
  %75 = getelementptr inbounds %struct.Floor1, ptr %71, i32 0, i32 9
  %76 = load i8, ptr %75, align 4, !tbaa !115
  %77 = zext i8 %76 to i32
  %78 = add nsw i32 %77, -1
  %79 = getelementptr inbounds [4 x i32], ptr @vorbis_decode_packet_rest.range_list, i32 0, i32 %78
  %80 = load i32, ptr %79, align 4, !tbaa !77
  %81 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 41, i32 %56
  %82 = load ptr, ptr %81, align 4, !tbaa !17
  %83 = ashr i32 %80, 5
  %84 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %83
  %85 = load i8, ptr %84, align 1, !tbaa !81
  %86 = sext i8 %85 to i32
  %87 = add nsw i32 %86, 4
  %88 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef %87)
  %89 = trunc i32 %88 to i16
  store i16 %89, ptr %82, align 2, !tbaa !114
  %90 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef %87)
  %91 = trunc i32 %90 to i16
  %92 = getelementptr inbounds i16, ptr %82, i32 1
  store i16 %91, ptr %92, align 2, !tbaa !114
  %93 = load i8, ptr %71, align 4, !tbaa !117
  %94 = icmp eq i8 %93, 0
  br i1 %94, label %307, label %95

95:                                               ; preds = %74
  %96 = getelementptr inbounds %struct.Floor1, ptr %71, i32 0, i32 1
  %97 = getelementptr inbounds %struct.Floor1, ptr %71, i32 0, i32 2
  %98 = getelementptr inbounds %struct.Floor1, ptr %71, i32 0, i32 3
  %99 = getelementptr inbounds %struct.Floor1, ptr %71, i32 0, i32 4
  %100 = getelementptr inbounds %struct.Floor1, ptr %71, i32 0, i32 5
  br label %101

101:                                              ; preds = %301, %95
  %102 = phi i32 [ 0, %95 ], [ %303, %301 ]
  %103 = phi i32 [ 2, %95 ], [ %302, %301 ]
  %104 = getelementptr inbounds [32 x i8], ptr %96, i32 0, i32 %102
  %105 = load i8, ptr %104, align 1, !tbaa !81
  %106 = zext i8 %105 to i32
  %107 = getelementptr inbounds [16 x i8], ptr %97, i32 0, i32 %106
  %108 = load i8, ptr %107, align 1, !tbaa !81
  %109 = zext i8 %108 to i32
  %110 = getelementptr inbounds [16 x i8], ptr %98, i32 0, i32 %106
  %111 = load i8, ptr %110, align 1, !tbaa !81
  %112 = zext i8 %111 to i32
  %113 = shl nsw i32 -1, %112
  %114 = xor i32 %113, -1
  %115 = icmp eq i8 %111, 0
  br i1 %115, label %199, label %116

116:                                              ; preds = %101
  %117 = load ptr, ptr %40, align 4, !tbaa !25
  %118 = getelementptr inbounds [16 x i8], ptr %99, i32 0, i32 %106
  %119 = load i8, ptr %118, align 1, !tbaa !81
  %120 = zext i8 %119 to i32
  %121 = getelementptr inbounds %struct.Codebook, ptr %117, i32 %120
  %122 = load i32, ptr %41, align 4, !tbaa !100
  %123 = icmp slt i32 %122, 10
  br i1 %123, label %124, label %168

124:                                              ; preds = %116
  %125 = icmp eq i32 %122, 0
  br i1 %125, label %126, label %127

126:                                              ; preds = %124
  store i32 0, ptr %42, align 4, !tbaa !118
  br label %127

127:                                              ; preds = %126, %124
  br label %128

128:                                              ; preds = %127, %161
  %129 = load i32, ptr %44, align 4, !tbaa !97
  %130 = icmp eq i32 %129, 0
  br i1 %130, label %134, label %131

131:                                              ; preds = %128
  %132 = load i8, ptr %43, align 4, !tbaa !96
  %133 = icmp eq i8 %132, 0
  br i1 %133, label %168, label %134

134:                                              ; preds = %131, %128
  %135 = load i8, ptr %43, align 4, !tbaa !96
  %136 = icmp eq i8 %135, 0
  br i1 %136, label %137, label %141

137:                                              ; preds = %134
  br i1 %130, label %138, label %158

138:                                              ; preds = %137
  %139 = tail call fastcc i32 @next_segment(ptr noundef %0)
  %140 = icmp eq i32 %139, 0
  br i1 %140, label %158, label %141

141:                                              ; preds = %138, %134
  %142 = load i8, ptr %43, align 4, !tbaa !96
  %143 = icmp eq i8 %142, 0
  br i1 %143, label %144, label %145

144:                                              ; preds = %141
  tail call void @__assert_fail(ptr noundef nonnull @.str.7, ptr noundef nonnull @.str.1, i32 noundef 1569, ptr noundef nonnull @__func__.get8_packet_raw) #23
  br label %145

145:                                              ; preds = %144, %141
  %146 = load i8, ptr %43, align 4, !tbaa !96
  %147 = add i8 %146, -1
  store i8 %147, ptr %43, align 4, !tbaa !96
  %148 = load i32, ptr %45, align 4, !tbaa !98
  %149 = add nsw i32 %148, 1
  store i32 %149, ptr %45, align 4, !tbaa !98
  %150 = load ptr, ptr %46, align 4, !tbaa !94
  %151 = load ptr, ptr %47, align 4, !tbaa !95
  %152 = icmp ult ptr %150, %151
  br i1 %152, label %154, label %153

153:                                              ; preds = %145
  store i32 1, ptr %48, align 4, !tbaa !99
  br label %158

154:                                              ; preds = %145
  %155 = getelementptr inbounds i8, ptr %150, i32 1
  store ptr %155, ptr %46, align 4, !tbaa !94
  %156 = load i8, ptr %150, align 1, !tbaa !81
  %157 = zext i8 %156 to i32
  br label %158

158:                                              ; preds = %154, %153, %138, %137
  %159 = phi i32 [ -1, %137 ], [ -1, %138 ], [ 0, %153 ], [ %157, %154 ]
  %160 = icmp eq i32 %159, -1
  br i1 %160, label %168, label %161

161:                                              ; preds = %158
  %162 = load i32, ptr %41, align 4, !tbaa !100
  %163 = shl i32 %159, %162
  %164 = load i32, ptr %42, align 4, !tbaa !118
  %165 = add i32 %164, %163
  store i32 %165, ptr %42, align 4, !tbaa !118
  %166 = add nsw i32 %162, 8
  store i32 %166, ptr %41, align 4, !tbaa !100
  %167 = icmp slt i32 %162, 17
  br i1 %167, label %128, label %168, !llvm.loop !119

168:                                              ; preds = %161, %158, %131, %116
  %169 = load i32, ptr %42, align 4, !tbaa !118
  %170 = and i32 %169, 1023
  %171 = getelementptr inbounds %struct.Codebook, ptr %117, i32 %120, i32 12, i32 %170
  %172 = load i16, ptr %171, align 2, !tbaa !114
  %173 = icmp sgt i16 %172, -1
  br i1 %173, label %174, label %187

174:                                              ; preds = %168
  %175 = sext i16 %172 to i32
  %176 = getelementptr inbounds %struct.Codebook, ptr %117, i32 %120, i32 2
  %177 = load ptr, ptr %176, align 4, !tbaa !34
  %178 = getelementptr inbounds i8, ptr %177, i32 %175
  %179 = load i8, ptr %178, align 1, !tbaa !81
  %180 = zext i8 %179 to i32
  %181 = lshr i32 %169, %180
  store i32 %181, ptr %42, align 4, !tbaa !118
  %182 = load i32, ptr %41, align 4, !tbaa !100
  %183 = sub nsw i32 %182, %180
  %184 = tail call i32 @llvm.smax.i32(i32 %183, i32 0)
  %185 = icmp sgt i32 %183, -1
  %186 = select i1 %185, i32 %175, i32 -1
  store i32 %184, ptr %41, align 4, !tbaa !100
  br label %189

187:                                              ; preds = %168
  %188 = tail call fastcc i32 @codebook_decode_scalar_raw(ptr noundef %0, ptr noundef %121)
  br label %189

189:                                              ; preds = %187, %174
  %190 = phi i32 [ %186, %174 ], [ %188, %187 ]
  %191 = getelementptr inbounds %struct.Codebook, ptr %117, i32 %120, i32 8
  %192 = load i8, ptr %191, align 1, !tbaa !120
  %193 = icmp eq i8 %192, 0
  br i1 %193, label %199, label %194

194:                                              ; preds = %189
  %195 = getelementptr inbounds %struct.Codebook, ptr %117, i32 %120, i32 14
  %196 = load ptr, ptr %195, align 4, !tbaa !38
  %197 = getelementptr inbounds i32, ptr %196, i32 %190
  %198 = load i32, ptr %197, align 4, !tbaa !77
  br label %199

199:                                              ; preds = %194, %189, %101
  %200 = phi i32 [ 0, %101 ], [ %198, %194 ], [ %190, %189 ]
  %201 = icmp eq i8 %108, 0
  br i1 %201, label %301, label %202

202:                                              ; preds = %199
  %203 = add i32 %103, %109
  br label %204

204:                                              ; preds = %296, %202
  %205 = phi i32 [ %299, %296 ], [ %103, %202 ]
  %206 = phi i32 [ %210, %296 ], [ %200, %202 ]
  %207 = and i32 %206, %114
  %208 = getelementptr inbounds [16 x [8 x i16]], ptr %100, i32 0, i32 %106, i32 %207
  %209 = load i16, ptr %208, align 2, !tbaa !114
  %210 = ashr i32 %206, %112
  %211 = icmp sgt i16 %209, -1
  br i1 %211, label %212, label %296

212:                                              ; preds = %204
  %213 = sext i16 %209 to i32
  %214 = load ptr, ptr %40, align 4, !tbaa !25
  %215 = getelementptr inbounds %struct.Codebook, ptr %214, i32 %213
  %216 = load i32, ptr %41, align 4, !tbaa !100
  %217 = icmp slt i32 %216, 10
  br i1 %217, label %218, label %262

218:                                              ; preds = %212
  %219 = icmp eq i32 %216, 0
  br i1 %219, label %220, label %221

220:                                              ; preds = %218
  store i32 0, ptr %42, align 4, !tbaa !118
  br label %221

221:                                              ; preds = %220, %218
  br label %222

222:                                              ; preds = %221, %255
  %223 = load i32, ptr %44, align 4, !tbaa !97
  %224 = icmp eq i32 %223, 0
  br i1 %224, label %228, label %225

225:                                              ; preds = %222
  %226 = load i8, ptr %43, align 4, !tbaa !96
  %227 = icmp eq i8 %226, 0
  br i1 %227, label %262, label %228

228:                                              ; preds = %225, %222
  %229 = load i8, ptr %43, align 4, !tbaa !96
  %230 = icmp eq i8 %229, 0
  br i1 %230, label %231, label %235

231:                                              ; preds = %228
  br i1 %224, label %232, label %252

232:                                              ; preds = %231
  %233 = tail call fastcc i32 @next_segment(ptr noundef %0)
  %234 = icmp eq i32 %233, 0
  br i1 %234, label %252, label %235

235:                                              ; preds = %232, %228
  %236 = load i8, ptr %43, align 4, !tbaa !96
  %237 = icmp eq i8 %236, 0
  br i1 %237, label %238, label %239

238:                                              ; preds = %235
  tail call void @__assert_fail(ptr noundef nonnull @.str.7, ptr noundef nonnull @.str.1, i32 noundef 1569, ptr noundef nonnull @__func__.get8_packet_raw) #23
  br label %239

239:                                              ; preds = %238, %235
  %240 = load i8, ptr %43, align 4, !tbaa !96
  %241 = add i8 %240, -1
  store i8 %241, ptr %43, align 4, !tbaa !96
  %242 = load i32, ptr %45, align 4, !tbaa !98
  %243 = add nsw i32 %242, 1
  store i32 %243, ptr %45, align 4, !tbaa !98
  %244 = load ptr, ptr %46, align 4, !tbaa !94
  %245 = load ptr, ptr %47, align 4, !tbaa !95
  %246 = icmp ult ptr %244, %245
  br i1 %246, label %248, label %247

247:                                              ; preds = %239
  store i32 1, ptr %48, align 4, !tbaa !99
  br label %252

248:                                              ; preds = %239
  %249 = getelementptr inbounds i8, ptr %244, i32 1
  store ptr %249, ptr %46, align 4, !tbaa !94
  %250 = load i8, ptr %244, align 1, !tbaa !81
  %251 = zext i8 %250 to i32
  br label %252

252:                                              ; preds = %248, %247, %232, %231
  %253 = phi i32 [ -1, %231 ], [ -1, %232 ], [ 0, %247 ], [ %251, %248 ]
  %254 = icmp eq i32 %253, -1
  br i1 %254, label %262, label %255

255:                                              ; preds = %252
  %256 = load i32, ptr %41, align 4, !tbaa !100
  %257 = shl i32 %253, %256
  %258 = load i32, ptr %42, align 4, !tbaa !118
  %259 = add i32 %258, %257
  store i32 %259, ptr %42, align 4, !tbaa !118
  %260 = add nsw i32 %256, 8
  store i32 %260, ptr %41, align 4, !tbaa !100
  %261 = icmp slt i32 %256, 17
  br i1 %261, label %222, label %262, !llvm.loop !119

262:                                              ; preds = %255, %252, %225, %212
  %263 = load i32, ptr %42, align 4, !tbaa !118
  %264 = and i32 %263, 1023
  %265 = getelementptr inbounds %struct.Codebook, ptr %214, i32 %213, i32 12, i32 %264
  %266 = load i16, ptr %265, align 2, !tbaa !114
  %267 = icmp sgt i16 %266, -1
  br i1 %267, label %268, label %281

268:                                              ; preds = %262
  %269 = sext i16 %266 to i32
  %270 = getelementptr inbounds %struct.Codebook, ptr %214, i32 %213, i32 2
  %271 = load ptr, ptr %270, align 4, !tbaa !34
  %272 = getelementptr inbounds i8, ptr %271, i32 %269
  %273 = load i8, ptr %272, align 1, !tbaa !81
  %274 = zext i8 %273 to i32
  %275 = lshr i32 %263, %274
  store i32 %275, ptr %42, align 4, !tbaa !118
  %276 = load i32, ptr %41, align 4, !tbaa !100
  %277 = sub nsw i32 %276, %274
  %278 = tail call i32 @llvm.smax.i32(i32 %277, i32 0)
  %279 = icmp sgt i32 %277, -1
  %280 = select i1 %279, i32 %269, i32 -1
  store i32 %278, ptr %41, align 4, !tbaa !100
  br label %283

281:                                              ; preds = %262
  %282 = tail call fastcc i32 @codebook_decode_scalar_raw(ptr noundef %0, ptr noundef %215)
  br label %283

283:                                              ; preds = %281, %268
  %284 = phi i32 [ %280, %268 ], [ %282, %281 ]
  %285 = getelementptr inbounds %struct.Codebook, ptr %214, i32 %213, i32 8
  %286 = load i8, ptr %285, align 1, !tbaa !120
  %287 = icmp eq i8 %286, 0
  br i1 %287, label %293, label %288

288:                                              ; preds = %283
  %289 = getelementptr inbounds %struct.Codebook, ptr %214, i32 %213, i32 14
  %290 = load ptr, ptr %289, align 4, !tbaa !38
  %291 = getelementptr inbounds i32, ptr %290, i32 %284
  %292 = load i32, ptr %291, align 4, !tbaa !77
  br label %293

293:                                              ; preds = %288, %283
  %294 = phi i32 [ %292, %288 ], [ %284, %283 ]
  %295 = trunc i32 %294 to i16
  br label %296

296:                                              ; preds = %204, %293
  %297 = phi i16 [ %295, %293 ], [ 0, %204 ]
  %298 = getelementptr inbounds i16, ptr %82, i32 %205
  store i16 %297, ptr %298, align 2, !tbaa !114
  %299 = add i32 %205, 1
  %300 = icmp eq i32 %299, %203
  br i1 %300, label %301, label %204, !llvm.loop !121

301:                                              ; preds = %296, %199
  %302 = phi i32 [ %103, %199 ], [ %299, %296 ]
  %303 = add nuw nsw i32 %102, 1
  %304 = load i8, ptr %71, align 4, !tbaa !117
  %305 = zext i8 %304 to i32
  %306 = icmp ult i32 %303, %305
  br i1 %306, label %101, label %307, !llvm.loop !122

307:                                              ; preds = %301, %74
  %308 = load i32, ptr %41, align 4, !tbaa !100
  %309 = icmp eq i32 %308, -1
  br i1 %309, label %402, label %310

310:                                              ; preds = %307
  store i8 1, ptr %49, align 1, !tbaa !81
  store i8 1, ptr %7, align 1, !tbaa !81
  %311 = getelementptr inbounds %struct.Floor1, ptr %71, i32 0, i32 11
  %312 = load i32, ptr %311, align 4, !tbaa !123
  %313 = icmp sgt i32 %312, 2
  br i1 %313, label %314, label %317

314:                                              ; preds = %310
  %315 = getelementptr inbounds %struct.Floor1, ptr %71, i32 0, i32 8
  %316 = getelementptr inbounds %struct.Floor1, ptr %71, i32 0, i32 6
  br label %319

317:                                              ; preds = %388, %310
  %318 = icmp sgt i32 %312, 0
  br i1 %318, label %391, label %401

319:                                              ; preds = %388, %314
  %320 = phi i32 [ 2, %314 ], [ %389, %388 ]
  %321 = getelementptr inbounds [250 x [2 x i8]], ptr %315, i32 0, i32 %320
  %322 = load i8, ptr %321, align 2, !tbaa !81
  %323 = zext i8 %322 to i32
  %324 = getelementptr inbounds [250 x [2 x i8]], ptr %315, i32 0, i32 %320, i32 1
  %325 = load i8, ptr %324, align 1, !tbaa !81
  %326 = zext i8 %325 to i32
  %327 = getelementptr inbounds [250 x i16], ptr %316, i32 0, i32 %320
  %328 = load i16, ptr %327, align 2, !tbaa !114
  %329 = zext i16 %328 to i32
  %330 = getelementptr inbounds [250 x i16], ptr %316, i32 0, i32 %323
  %331 = load i16, ptr %330, align 2, !tbaa !114
  %332 = zext i16 %331 to i32
  %333 = getelementptr inbounds [250 x i16], ptr %316, i32 0, i32 %326
  %334 = load i16, ptr %333, align 2, !tbaa !114
  %335 = zext i16 %334 to i32
  %336 = getelementptr inbounds i16, ptr %82, i32 %323
  %337 = load i16, ptr %336, align 2, !tbaa !114
  %338 = sext i16 %337 to i32
  %339 = getelementptr inbounds i16, ptr %82, i32 %326
  %340 = load i16, ptr %339, align 2, !tbaa !114
  %341 = sext i16 %340 to i32
  %342 = sub nsw i32 %341, %338
  %343 = sub nsw i32 %335, %332
  %344 = tail call i32 @llvm.abs.i32(i32 %342, i1 true)
  %345 = sub nsw i32 %329, %332
  %346 = mul nsw i32 %344, %345
  %347 = sdiv i32 %346, %343
  %348 = icmp slt i32 %342, 0
  %349 = sub i32 0, %347
  %350 = select i1 %348, i32 %349, i32 %347
  %351 = add i32 %350, %338
  %352 = getelementptr inbounds i16, ptr %82, i32 %320
  %353 = load i16, ptr %352, align 2, !tbaa !114
  %354 = sext i16 %353 to i32
  %355 = sub nsw i32 %80, %351
  %356 = icmp eq i16 %353, 0
  br i1 %356, label %383, label %357

357:                                              ; preds = %319
  %358 = tail call i32 @llvm.smin.i32(i32 %355, i32 %351)
  %359 = shl nsw i32 %358, 1
  %360 = getelementptr inbounds [256 x i8], ptr %7, i32 0, i32 %326
  store i8 1, ptr %360, align 1, !tbaa !81
  %361 = getelementptr inbounds [256 x i8], ptr %7, i32 0, i32 %323
  store i8 1, ptr %361, align 1, !tbaa !81
  %362 = getelementptr inbounds [256 x i8], ptr %7, i32 0, i32 %320
  store i8 1, ptr %362, align 1, !tbaa !81
  %363 = icmp sgt i32 %359, %354
  br i1 %363, label %371, label %364

364:                                              ; preds = %357
  %365 = icmp sgt i32 %355, %351
  br i1 %365, label %388, label %366

366:                                              ; preds = %364
  %367 = sub i32 %351, %354
  %368 = add nsw i32 %367, %355
  %369 = trunc i32 %368 to i16
  %370 = add i16 %369, -1
  br label %386

371:                                              ; preds = %357
  %372 = and i32 %354, 1
  %373 = icmp eq i32 %372, 0
  br i1 %373, label %379, label %374

374:                                              ; preds = %371
  %375 = add nsw i32 %354, 1
  %376 = lshr i32 %375, 1
  %377 = sub i32 %351, %376
  %378 = trunc i32 %377 to i16
  br label %386

379:                                              ; preds = %371
  %380 = ashr i32 %354, 1
  %381 = add nsw i32 %351, %380
  %382 = trunc i32 %381 to i16
  br label %386

383:                                              ; preds = %319
  %384 = getelementptr inbounds [256 x i8], ptr %7, i32 0, i32 %320
  store i8 0, ptr %384, align 1, !tbaa !81
  %385 = trunc i32 %351 to i16
  br label %386

386:                                              ; preds = %366, %374, %379, %383
  %387 = phi i16 [ %385, %383 ], [ %382, %379 ], [ %378, %374 ], [ %370, %366 ]
  store i16 %387, ptr %352, align 2, !tbaa !114
  br label %388

388:                                              ; preds = %386, %364
  %389 = add nuw nsw i32 %320, 1
  %390 = icmp eq i32 %389, %312
  br i1 %390, label %317, label %319, !llvm.loop !124

391:                                              ; preds = %317, %398
  %392 = phi i32 [ %399, %398 ], [ 0, %317 ]
  %393 = getelementptr inbounds [256 x i8], ptr %7, i32 0, i32 %392
  %394 = load i8, ptr %393, align 1, !tbaa !81
  %395 = icmp eq i8 %394, 0
  br i1 %395, label %396, label %398

396:                                              ; preds = %391
  %397 = getelementptr inbounds i16, ptr %82, i32 %392
  store i16 -1, ptr %397, align 2, !tbaa !114
  br label %398

398:                                              ; preds = %396, %391
  %399 = add nuw nsw i32 %392, 1
  %400 = icmp eq i32 %399, %312
  br i1 %400, label %401, label %391, !llvm.loop !125

401:                                              ; preds = %398, %317
  call void @llvm.lifetime.end.p0(i64 256, ptr nonnull %7) #23
  br label %404

402:                                              ; preds = %307
  call void @llvm.lifetime.end.p0(i64 256, ptr nonnull %7) #23
  br label %403

403:                                              ; preds = %402, %69
  store i32 1, ptr %61, align 4, !tbaa !77
  br label %404

404:                                              ; preds = %401, %403, %68
  br i1 %67, label %802, label %51

405:                                              ; preds = %51, %15
  %406 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 16
  %407 = load ptr, ptr %406, align 4, !tbaa !6
  %408 = icmp eq ptr %407, null
  br i1 %408, label %416, label %409

409:                                              ; preds = %405
  %410 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 16, i32 1
  %411 = load i32, ptr %410, align 4, !tbaa !126
  %412 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 18
  %413 = load i32, ptr %412, align 4, !tbaa !127
  %414 = icmp eq i32 %411, %413
  br i1 %414, label %416, label %415

415:                                              ; preds = %409
  tail call void @__assert_fail(ptr noundef nonnull @.str.5, ptr noundef nonnull @.str.1, i32 noundef 3293, ptr noundef nonnull @__func__.vorbis_decode_packet_rest) #23
  br label %416

416:                                              ; preds = %415, %409, %405
  %417 = load i32, ptr %34, align 4, !tbaa !47
  %418 = shl i32 %417, 2
  call void @llvm.memcpy.p0.p0.i32(ptr nonnull align 4 %6, ptr nonnull align 4 %5, i32 %418, i1 false)
  %419 = load i16, ptr %31, align 4, !tbaa !128
  %420 = zext i16 %419 to i32
  %421 = icmp eq i16 %419, 0
  br i1 %421, label %425, label %422

422:                                              ; preds = %416
  %423 = getelementptr inbounds %struct.Mapping, ptr %27, i32 %30, i32 1
  %424 = load ptr, ptr %423, align 4, !tbaa !43
  br label %431

425:                                              ; preds = %451, %416
  %426 = getelementptr inbounds %struct.Mapping, ptr %27, i32 %30, i32 2
  %427 = load i8, ptr %426, align 4, !tbaa !129
  %428 = icmp eq i8 %427, 0
  br i1 %428, label %493, label %429

429:                                              ; preds = %425
  %430 = getelementptr inbounds %struct.Mapping, ptr %27, i32 %30, i32 1
  br label %454

431:                                              ; preds = %451, %422
  %432 = phi i32 [ 0, %422 ], [ %452, %451 ]
  %433 = getelementptr inbounds %struct.MappingChannel, ptr %424, i32 %432
  %434 = load i8, ptr %433, align 1, !tbaa !130
  %435 = zext i8 %434 to i32
  %436 = getelementptr inbounds [256 x i32], ptr %5, i32 0, i32 %435
  %437 = load i32, ptr %436, align 4, !tbaa !77
  %438 = icmp eq i32 %437, 0
  br i1 %438, label %446, label %439

439:                                              ; preds = %431
  %440 = getelementptr inbounds %struct.MappingChannel, ptr %424, i32 %432, i32 1
  %441 = load i8, ptr %440, align 1, !tbaa !131
  %442 = zext i8 %441 to i32
  %443 = getelementptr inbounds [256 x i32], ptr %5, i32 0, i32 %442
  %444 = load i32, ptr %443, align 4, !tbaa !77
  %445 = icmp eq i32 %444, 0
  br i1 %445, label %446, label %451

446:                                              ; preds = %439, %431
  %447 = getelementptr inbounds %struct.MappingChannel, ptr %424, i32 %432, i32 1
  %448 = load i8, ptr %447, align 1, !tbaa !131
  %449 = zext i8 %448 to i32
  %450 = getelementptr inbounds [256 x i32], ptr %5, i32 0, i32 %449
  store i32 0, ptr %450, align 4, !tbaa !77
  store i32 0, ptr %436, align 4, !tbaa !77
  br label %451

451:                                              ; preds = %446, %439
  %452 = add nuw nsw i32 %432, 1
  %453 = icmp eq i32 %452, %420
  br i1 %453, label %425, label %431, !llvm.loop !132

454:                                              ; preds = %484, %429
  %455 = phi i32 [ 0, %429 ], [ %489, %484 ]
  call void @llvm.lifetime.start.p0(i64 64, ptr nonnull %8) #23
  call void @llvm.lifetime.start.p0(i64 256, ptr nonnull %9) #23
  %456 = load i32, ptr %34, align 4, !tbaa !47
  %457 = icmp sgt i32 %456, 0
  br i1 %457, label %458, label %484

458:                                              ; preds = %454
  %459 = load ptr, ptr %430, align 4, !tbaa !43
  br label %460

460:                                              ; preds = %480, %458
  %461 = phi i32 [ 0, %458 ], [ %482, %480 ]
  %462 = phi i32 [ 0, %458 ], [ %481, %480 ]
  %463 = getelementptr inbounds %struct.MappingChannel, ptr %459, i32 %461, i32 2
  %464 = load i8, ptr %463, align 1, !tbaa !112
  %465 = zext i8 %464 to i32
  %466 = icmp eq i32 %455, %465
  br i1 %466, label %467, label %480

467:                                              ; preds = %460
  %468 = getelementptr inbounds [256 x i32], ptr %5, i32 0, i32 %461
  %469 = load i32, ptr %468, align 4, !tbaa !77
  %470 = icmp eq i32 %469, 0
  %471 = getelementptr inbounds [256 x i8], ptr %9, i32 0, i32 %462
  br i1 %470, label %473, label %472

472:                                              ; preds = %467
  store i8 1, ptr %471, align 1, !tbaa !81
  br label %476

473:                                              ; preds = %467
  store i8 0, ptr %471, align 1, !tbaa !81
  %474 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 37, i32 %461
  %475 = load ptr, ptr %474, align 4, !tbaa !17
  br label %476

476:                                              ; preds = %473, %472
  %477 = phi ptr [ %475, %473 ], [ null, %472 ]
  %478 = getelementptr inbounds [16 x ptr], ptr %8, i32 0, i32 %462
  store ptr %477, ptr %478, align 4, !tbaa !17
  %479 = add nsw i32 %462, 1
  br label %480

480:                                              ; preds = %476, %460
  %481 = phi i32 [ %479, %476 ], [ %462, %460 ]
  %482 = add nuw nsw i32 %461, 1
  %483 = icmp eq i32 %482, %456
  br i1 %483, label %484, label %460, !llvm.loop !133

484:                                              ; preds = %480, %454
  %485 = phi i32 [ 0, %454 ], [ %481, %480 ]
  %486 = getelementptr inbounds %struct.Mapping, ptr %27, i32 %30, i32 4, i32 %455
  %487 = load i8, ptr %486, align 1, !tbaa !81
  %488 = zext i8 %487 to i32
  call fastcc void @decode_residue(ptr noundef %0, ptr noundef nonnull %8, i32 noundef %485, i32 noundef %32, i32 noundef %488, ptr noundef nonnull %9)
  call void @llvm.lifetime.end.p0(i64 256, ptr nonnull %9) #23
  call void @llvm.lifetime.end.p0(i64 64, ptr nonnull %8) #23
  %489 = add nuw nsw i32 %455, 1
  %490 = load i8, ptr %426, align 4, !tbaa !129
  %491 = zext i8 %490 to i32
  %492 = icmp ult i32 %489, %491
  br i1 %492, label %454, label %493, !llvm.loop !134

493:                                              ; preds = %484, %425
  %494 = load ptr, ptr %406, align 4, !tbaa !6
  %495 = icmp eq ptr %494, null
  br i1 %495, label %503, label %496

496:                                              ; preds = %493
  %497 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 16, i32 1
  %498 = load i32, ptr %497, align 4, !tbaa !126
  %499 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 18
  %500 = load i32, ptr %499, align 4, !tbaa !127
  %501 = icmp eq i32 %498, %500
  br i1 %501, label %503, label %502

502:                                              ; preds = %496
  tail call void @__assert_fail(ptr noundef nonnull @.str.5, ptr noundef nonnull @.str.1, i32 noundef 3326, ptr noundef nonnull @__func__.vorbis_decode_packet_rest) #23
  br label %503

503:                                              ; preds = %502, %496, %493
  %504 = load i16, ptr %31, align 4, !tbaa !128
  %505 = icmp eq i16 %504, 0
  br i1 %505, label %514, label %506

506:                                              ; preds = %503
  %507 = zext i16 %504 to i32
  %508 = getelementptr inbounds %struct.Mapping, ptr %27, i32 %30, i32 1
  %509 = load ptr, ptr %508, align 4, !tbaa !43
  %510 = icmp sgt i32 %25, 1
  %511 = tail call i32 @llvm.smax.i32(i32 %32, i32 1)
  br label %522

512:                                              ; preds = %553, %522
  %513 = icmp sgt i32 %523, 1
  br i1 %513, label %522, label %514, !llvm.loop !135

514:                                              ; preds = %512, %503
  %515 = load i32, ptr %34, align 4, !tbaa !47
  %516 = icmp sgt i32 %515, 0
  br i1 %516, label %517, label %559

517:                                              ; preds = %514
  %518 = shl i32 %32, 2
  %519 = getelementptr inbounds %struct.Mapping, ptr %27, i32 %30, i32 1
  %520 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 28
  %521 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  br label %562

522:                                              ; preds = %512, %506
  %523 = phi i32 [ %507, %506 ], [ %524, %512 ]
  %524 = add nsw i32 %523, -1
  %525 = getelementptr inbounds %struct.MappingChannel, ptr %509, i32 %524
  %526 = load i8, ptr %525, align 1, !tbaa !130
  %527 = zext i8 %526 to i32
  %528 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 37, i32 %527
  %529 = load ptr, ptr %528, align 4, !tbaa !17
  %530 = getelementptr inbounds %struct.MappingChannel, ptr %509, i32 %524, i32 1
  %531 = load i8, ptr %530, align 1, !tbaa !131
  %532 = zext i8 %531 to i32
  %533 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 37, i32 %532
  %534 = load ptr, ptr %533, align 4, !tbaa !17
  br i1 %510, label %535, label %512

535:                                              ; preds = %522, %553
  %536 = phi i32 [ %557, %553 ], [ 0, %522 ]
  %537 = getelementptr inbounds float, ptr %529, i32 %536
  %538 = load float, ptr %537, align 4, !tbaa !136
  %539 = fcmp ogt float %538, 0.000000e+00
  %540 = getelementptr inbounds float, ptr %534, i32 %536
  %541 = load float, ptr %540, align 4, !tbaa !136
  %542 = fcmp ogt float %541, 0.000000e+00
  br i1 %539, label %543, label %548

543:                                              ; preds = %535
  br i1 %542, label %544, label %546

544:                                              ; preds = %543
  %545 = fsub float %538, %541
  br label %553

546:                                              ; preds = %543
  %547 = fadd float %538, %541
  br label %553

548:                                              ; preds = %535
  br i1 %542, label %549, label %551

549:                                              ; preds = %548
  %550 = fadd float %538, %541
  br label %553

551:                                              ; preds = %548
  %552 = fsub float %538, %541
  br label %553

553:                                              ; preds = %551, %549, %546, %544
  %554 = phi float [ %545, %544 ], [ %538, %546 ], [ %550, %549 ], [ %538, %551 ]
  %555 = phi float [ %538, %544 ], [ %547, %546 ], [ %538, %549 ], [ %552, %551 ]
  store float %555, ptr %537, align 4, !tbaa !136
  %556 = getelementptr inbounds float, ptr %534, i32 %536
  store float %554, ptr %556, align 4, !tbaa !136
  %557 = add nuw nsw i32 %536, 1
  %558 = icmp eq i32 %557, %511
  br i1 %558, label %512, label %535, !llvm.loop !137

559:                                              ; preds = %675, %514
  %560 = load i32, ptr %34, align 4, !tbaa !47
  %561 = icmp sgt i32 %560, 0
  br i1 %561, label %679, label %688

562:                                              ; preds = %675, %517
  %563 = phi i32 [ 0, %517 ], [ %676, %675 ]
  %564 = getelementptr inbounds [256 x i32], ptr %6, i32 0, i32 %563
  %565 = load i32, ptr %564, align 4, !tbaa !77
  %566 = icmp eq i32 %565, 0
  %567 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 37, i32 %563
  %568 = load ptr, ptr %567, align 4, !tbaa !17
  br i1 %566, label %570, label %569

569:                                              ; preds = %562
  tail call void @llvm.memset.p0.i32(ptr align 4 %568, i8 0, i32 %518, i1 false)
  br label %675

570:                                              ; preds = %562
  %571 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 41, i32 %563
  %572 = load ptr, ptr %571, align 4, !tbaa !17
  %573 = load ptr, ptr %519, align 4, !tbaa !43
  %574 = getelementptr inbounds %struct.MappingChannel, ptr %573, i32 %563, i32 2
  %575 = load i8, ptr %574, align 1, !tbaa !112
  %576 = zext i8 %575 to i32
  %577 = getelementptr inbounds %struct.Mapping, ptr %27, i32 %30, i32 3, i32 %576
  %578 = load i8, ptr %577, align 1, !tbaa !81
  %579 = zext i8 %578 to i32
  %580 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 27, i32 %579
  %581 = load i16, ptr %580, align 2, !tbaa !114
  %582 = icmp eq i16 %581, 0
  br i1 %582, label %583, label %584

583:                                              ; preds = %570
  store i32 21, ptr %521, align 4
  br label %675

584:                                              ; preds = %570
  %585 = load ptr, ptr %520, align 4, !tbaa !40
  %586 = getelementptr inbounds %union.Floor, ptr %585, i32 %579
  %587 = load i16, ptr %572, align 2, !tbaa !114
  %588 = sext i16 %587 to i32
  %589 = getelementptr inbounds %struct.Floor1, ptr %586, i32 0, i32 9
  %590 = load i8, ptr %589, align 4, !tbaa !115
  %591 = zext i8 %590 to i32
  %592 = mul nsw i32 %591, %588
  %593 = getelementptr inbounds %struct.Floor1, ptr %586, i32 0, i32 11
  %594 = load i32, ptr %593, align 4, !tbaa !123
  %595 = icmp sgt i32 %594, 1
  br i1 %595, label %596, label %661

596:                                              ; preds = %584
  %597 = getelementptr inbounds %struct.Floor1, ptr %586, i32 0, i32 7
  %598 = getelementptr inbounds %struct.Floor1, ptr %586, i32 0, i32 6
  br label %599

599:                                              ; preds = %656, %596
  %600 = phi i32 [ %592, %596 ], [ %658, %656 ]
  %601 = phi i32 [ 0, %596 ], [ %657, %656 ]
  %602 = phi i32 [ 1, %596 ], [ %659, %656 ]
  %603 = getelementptr inbounds [250 x i8], ptr %597, i32 0, i32 %602
  %604 = load i8, ptr %603, align 1, !tbaa !81
  %605 = zext i8 %604 to i32
  %606 = getelementptr inbounds i16, ptr %572, i32 %605
  %607 = load i16, ptr %606, align 2, !tbaa !114
  %608 = icmp sgt i16 %607, -1
  br i1 %608, label %609, label %656

609:                                              ; preds = %599
  %610 = sext i16 %607 to i32
  %611 = mul nsw i32 %610, %591
  %612 = getelementptr inbounds [250 x i16], ptr %598, i32 0, i32 %605
  %613 = load i16, ptr %612, align 2, !tbaa !114
  %614 = zext i16 %613 to i32
  %615 = icmp eq i32 %601, %614
  br i1 %615, label %656, label %616

616:                                              ; preds = %609
  %617 = sub nsw i32 %611, %600
  %618 = sub nsw i32 %614, %601
  %619 = tail call i32 @llvm.abs.i32(i32 %617, i1 true)
  %620 = sdiv i32 %617, %618
  %621 = icmp sgt i32 %617, -1
  %622 = select i1 %621, i32 1, i32 -1
  %623 = tail call i32 @llvm.abs.i32(i32 %620, i1 true)
  %624 = mul nsw i32 %623, %618
  %625 = sub nsw i32 %619, %624
  %626 = tail call i32 @llvm.smin.i32(i32 %614, i32 %32)
  %627 = icmp sgt i32 %626, %601
  br i1 %627, label %628, label %656

628:                                              ; preds = %616
  %629 = and i32 %600, 255
  %630 = getelementptr inbounds [256 x float], ptr @inverse_db_table, i32 0, i32 %629
  %631 = load float, ptr %630, align 4, !tbaa !136
  %632 = getelementptr inbounds float, ptr %568, i32 %601
  %633 = load float, ptr %632, align 4, !tbaa !136
  %634 = fmul float %631, %633
  store float %634, ptr %632, align 4, !tbaa !136
  %635 = add nsw i32 %601, 1
  %636 = icmp slt i32 %635, %626
  br i1 %636, label %637, label %656

637:                                              ; preds = %628, %637
  %638 = phi i32 [ %654, %637 ], [ %635, %628 ]
  %639 = phi i32 [ %645, %637 ], [ 0, %628 ]
  %640 = phi i32 [ %647, %637 ], [ %600, %628 ]
  %641 = add nsw i32 %639, %625
  %642 = icmp slt i32 %641, %618
  %643 = select i1 %642, i32 0, i32 %622
  %644 = select i1 %642, i32 0, i32 %618
  %645 = sub nsw i32 %641, %644
  %646 = add i32 %640, %620
  %647 = add i32 %646, %643
  %648 = and i32 %647, 255
  %649 = getelementptr inbounds [256 x float], ptr @inverse_db_table, i32 0, i32 %648
  %650 = load float, ptr %649, align 4, !tbaa !136
  %651 = getelementptr inbounds float, ptr %568, i32 %638
  %652 = load float, ptr %651, align 4, !tbaa !136
  %653 = fmul float %650, %652
  store float %653, ptr %651, align 4, !tbaa !136
  %654 = add nsw i32 %638, 1
  %655 = icmp eq i32 %654, %626
  br i1 %655, label %656, label %637, !llvm.loop !138

656:                                              ; preds = %637, %628, %616, %609, %599
  %657 = phi i32 [ %601, %599 ], [ %614, %609 ], [ %614, %616 ], [ %614, %628 ], [ %614, %637 ]
  %658 = phi i32 [ %600, %599 ], [ %611, %609 ], [ %611, %616 ], [ %611, %628 ], [ %611, %637 ]
  %659 = add nuw nsw i32 %602, 1
  %660 = icmp eq i32 %659, %594
  br i1 %660, label %661, label %599, !llvm.loop !139

661:                                              ; preds = %656, %584
  %662 = phi i32 [ 0, %584 ], [ %657, %656 ]
  %663 = phi i32 [ %592, %584 ], [ %658, %656 ]
  %664 = icmp slt i32 %662, %32
  br i1 %664, label %665, label %675

665:                                              ; preds = %661
  %666 = getelementptr inbounds [256 x float], ptr @inverse_db_table, i32 0, i32 %663
  %667 = load float, ptr %666, align 4, !tbaa !136
  br label %668

668:                                              ; preds = %668, %665
  %669 = phi i32 [ %662, %665 ], [ %673, %668 ]
  %670 = getelementptr inbounds float, ptr %568, i32 %669
  %671 = load float, ptr %670, align 4, !tbaa !136
  %672 = fmul float %667, %671
  store float %672, ptr %670, align 4, !tbaa !136
  %673 = add nsw i32 %669, 1
  %674 = icmp eq i32 %673, %32
  br i1 %674, label %675, label %668, !llvm.loop !140

675:                                              ; preds = %668, %661, %583, %569
  %676 = add nuw nsw i32 %563, 1
  %677 = load i32, ptr %34, align 4, !tbaa !47
  %678 = icmp slt i32 %676, %677
  br i1 %678, label %562, label %559, !llvm.loop !141

679:                                              ; preds = %559, %679
  %680 = phi i32 [ %685, %679 ], [ 0, %559 ]
  %681 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 37, i32 %680
  %682 = load ptr, ptr %681, align 4, !tbaa !17
  %683 = load i8, ptr %18, align 2, !tbaa !108
  %684 = zext i8 %683 to i32
  tail call fastcc void @inverse_mdct(ptr noundef %682, i32 noundef %25, ptr noundef %0, i32 noundef %684)
  %685 = add nuw nsw i32 %680, 1
  %686 = load i32, ptr %34, align 4, !tbaa !47
  %687 = icmp slt i32 %685, %686
  br i1 %687, label %679, label %688, !llvm.loop !142

688:                                              ; preds = %679, %559
  %689 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  %690 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %691 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  %692 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %693 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %694 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  br label %695

695:                                              ; preds = %721, %688
  %696 = load i8, ptr %689, align 4, !tbaa !96
  %697 = icmp eq i8 %696, 0
  br i1 %697, label %698, label %704

698:                                              ; preds = %695
  %699 = load i32, ptr %690, align 4, !tbaa !97
  %700 = icmp eq i32 %699, 0
  br i1 %700, label %701, label %721

701:                                              ; preds = %698
  %702 = tail call fastcc i32 @next_segment(ptr noundef %0)
  %703 = icmp eq i32 %702, 0
  br i1 %703, label %721, label %704

704:                                              ; preds = %701, %695
  %705 = load i8, ptr %689, align 4, !tbaa !96
  %706 = icmp eq i8 %705, 0
  br i1 %706, label %707, label %708

707:                                              ; preds = %704
  tail call void @__assert_fail(ptr noundef nonnull @.str.7, ptr noundef nonnull @.str.1, i32 noundef 1569, ptr noundef nonnull @__func__.get8_packet_raw) #23
  br label %708

708:                                              ; preds = %707, %704
  %709 = load i8, ptr %689, align 4, !tbaa !96
  %710 = add i8 %709, -1
  store i8 %710, ptr %689, align 4, !tbaa !96
  %711 = load i32, ptr %691, align 4, !tbaa !98
  %712 = add nsw i32 %711, 1
  store i32 %712, ptr %691, align 4, !tbaa !98
  %713 = load ptr, ptr %692, align 4, !tbaa !94
  %714 = load ptr, ptr %693, align 4, !tbaa !95
  %715 = icmp ult ptr %713, %714
  br i1 %715, label %717, label %716

716:                                              ; preds = %708
  store i32 1, ptr %694, align 4, !tbaa !99
  br label %721

717:                                              ; preds = %708
  %718 = getelementptr inbounds i8, ptr %713, i32 1
  store ptr %718, ptr %692, align 4, !tbaa !94
  %719 = load i8, ptr %713, align 1, !tbaa !81
  %720 = zext i8 %719 to i32
  br label %721

721:                                              ; preds = %717, %716, %701, %698
  %722 = phi i32 [ -1, %698 ], [ -1, %701 ], [ 0, %716 ], [ %720, %717 ]
  %723 = icmp eq i32 %722, -1
  br i1 %723, label %724, label %695, !llvm.loop !143

724:                                              ; preds = %721
  %725 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 55
  %726 = load i8, ptr %725, align 1, !tbaa !72
  %727 = icmp eq i8 %726, 0
  br i1 %727, label %733, label %728

728:                                              ; preds = %724
  %729 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 42
  store i32 %33, ptr %729, align 4, !tbaa !51
  %730 = sub nsw i32 %25, %21
  %731 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 64
  store i32 %730, ptr %731, align 4, !tbaa !71
  %732 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 43
  store i32 1, ptr %732, align 4, !tbaa !50
  store i8 0, ptr %725, align 1, !tbaa !72
  br label %744

733:                                              ; preds = %724
  %734 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 64
  %735 = load i32, ptr %734, align 4, !tbaa !71
  %736 = icmp eq i32 %735, 0
  br i1 %736, label %744, label %737

737:                                              ; preds = %733
  %738 = sub nsw i32 %20, %19
  %739 = icmp slt i32 %735, %738
  br i1 %739, label %742, label %740

740:                                              ; preds = %737
  %741 = sub nsw i32 %735, %738
  store i32 %741, ptr %734, align 4, !tbaa !71
  store i32 %20, ptr %2, align 4, !tbaa !77
  br label %744

742:                                              ; preds = %737
  %743 = add nsw i32 %735, %19
  store i32 %743, ptr %2, align 4, !tbaa !77
  store i32 0, ptr %734, align 4, !tbaa !71
  br label %744

744:                                              ; preds = %742, %740, %733, %728
  %745 = phi i32 [ %19, %728 ], [ %20, %740 ], [ %743, %742 ], [ %19, %733 ]
  %746 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 58
  %747 = load i32, ptr %746, align 4, !tbaa !144
  %748 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 62
  %749 = load i32, ptr %748, align 4, !tbaa !145
  %750 = icmp eq i32 %747, %749
  br i1 %750, label %751, label %782

751:                                              ; preds = %744
  %752 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 43
  %753 = load i32, ptr %752, align 4, !tbaa !50
  %754 = icmp eq i32 %753, 0
  br i1 %754, label %776, label %755

755:                                              ; preds = %751
  %756 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 53
  %757 = load i8, ptr %756, align 1, !tbaa !146
  %758 = and i8 %757, 4
  %759 = icmp eq i8 %758, 0
  br i1 %759, label %776, label %760

760:                                              ; preds = %755
  %761 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 63
  %762 = load i32, ptr %761, align 4, !tbaa !147
  %763 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 42
  %764 = load i32, ptr %763, align 4, !tbaa !51
  %765 = sub i32 %21, %745
  %766 = add i32 %765, %764
  %767 = icmp ult i32 %762, %766
  br i1 %767, label %768, label %774

768:                                              ; preds = %760
  %769 = tail call i32 @llvm.usub.sat.i32(i32 %762, i32 %764)
  %770 = add nsw i32 %769, %745
  %771 = tail call i32 @llvm.smin.i32(i32 %770, i32 %21)
  store i32 %771, ptr %1, align 4, !tbaa !77
  %772 = load i32, ptr %763, align 4, !tbaa !51
  %773 = add i32 %772, %771
  store i32 %773, ptr %763, align 4, !tbaa !51
  br label %774

774:                                              ; preds = %768, %760
  %775 = phi i32 [ 1, %768 ], [ 0, %760 ]
  br i1 %767, label %802, label %776

776:                                              ; preds = %774, %755, %751
  %777 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 63
  %778 = load i32, ptr %777, align 4, !tbaa !147
  %779 = sub i32 %745, %32
  %780 = add i32 %779, %778
  %781 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 42
  store i32 %780, ptr %781, align 4, !tbaa !51
  store i32 1, ptr %752, align 4, !tbaa !50
  br label %782

782:                                              ; preds = %776, %744
  %783 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 43
  %784 = load i32, ptr %783, align 4, !tbaa !50
  %785 = icmp eq i32 %784, 0
  br i1 %785, label %791, label %786

786:                                              ; preds = %782
  %787 = sub i32 %20, %745
  %788 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 42
  %789 = load i32, ptr %788, align 4, !tbaa !51
  %790 = add i32 %787, %789
  store i32 %790, ptr %788, align 4, !tbaa !51
  br label %791

791:                                              ; preds = %786, %782
  %792 = load ptr, ptr %406, align 4, !tbaa !6
  %793 = icmp eq ptr %792, null
  br i1 %793, label %801, label %794

794:                                              ; preds = %791
  %795 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 16, i32 1
  %796 = load i32, ptr %795, align 4, !tbaa !126
  %797 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 18
  %798 = load i32, ptr %797, align 4, !tbaa !127
  %799 = icmp eq i32 %796, %798
  br i1 %799, label %801, label %800

800:                                              ; preds = %794
  tail call void @__assert_fail(ptr noundef nonnull @.str.5, ptr noundef nonnull @.str.1, i32 noundef 3442, ptr noundef nonnull @__func__.vorbis_decode_packet_rest) #23
  br label %801

801:                                              ; preds = %800, %794, %791
  store i32 %21, ptr %1, align 4, !tbaa !77
  br label %802

802:                                              ; preds = %404, %774, %801
  %803 = phi i32 [ 1, %801 ], [ %775, %774 ], [ 0, %404 ]
  call void @llvm.lifetime.end.p0(i64 1024, ptr nonnull %6) #23
  call void @llvm.lifetime.end.p0(i64 1024, ptr nonnull %5) #23
  br label %804

804:                                              ; preds = %4, %802
  %805 = phi i32 [ %803, %802 ], [ 0, %4 ]
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %12) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %11) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %10) #23
  ret i32 %805
}

; Function Attrs: nounwind
define internal fastcc i32 @get8_packet(ptr noundef %0) unnamed_addr #0 {
  %2 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  %3 = load i8, ptr %2, align 4, !tbaa !96
  %4 = icmp eq i8 %3, 0
  br i1 %4, label %5, label %12

5:                                                ; preds = %1
  %6 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %7 = load i32, ptr %6, align 4, !tbaa !97
  %8 = icmp eq i32 %7, 0
  br i1 %8, label %9, label %33

9:                                                ; preds = %5
  %10 = tail call fastcc i32 @next_segment(ptr noundef %0)
  %11 = icmp eq i32 %10, 0
  br i1 %11, label %33, label %12

12:                                               ; preds = %9, %1
  %13 = load i8, ptr %2, align 4, !tbaa !96
  %14 = icmp eq i8 %13, 0
  br i1 %14, label %15, label %16

15:                                               ; preds = %12
  tail call void @__assert_fail(ptr noundef nonnull @.str.7, ptr noundef nonnull @.str.1, i32 noundef 1569, ptr noundef nonnull @__func__.get8_packet_raw) #23
  br label %16

16:                                               ; preds = %15, %12
  %17 = load i8, ptr %2, align 4, !tbaa !96
  %18 = add i8 %17, -1
  store i8 %18, ptr %2, align 4, !tbaa !96
  %19 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  %20 = load i32, ptr %19, align 4, !tbaa !98
  %21 = add nsw i32 %20, 1
  store i32 %21, ptr %19, align 4, !tbaa !98
  %22 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %23 = load ptr, ptr %22, align 4, !tbaa !94
  %24 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %25 = load ptr, ptr %24, align 4, !tbaa !95
  %26 = icmp ult ptr %23, %25
  br i1 %26, label %29, label %27

27:                                               ; preds = %16
  %28 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %28, align 4, !tbaa !99
  br label %33

29:                                               ; preds = %16
  %30 = getelementptr inbounds i8, ptr %23, i32 1
  store ptr %30, ptr %22, align 4, !tbaa !94
  %31 = load i8, ptr %23, align 1, !tbaa !81
  %32 = zext i8 %31 to i32
  br label %33

33:                                               ; preds = %5, %9, %27, %29
  %34 = phi i32 [ -1, %5 ], [ -1, %9 ], [ 0, %27 ], [ %32, %29 ]
  %35 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 60
  store i32 0, ptr %35, align 4, !tbaa !100
  ret i32 %34
}

; Function Attrs: nofree nosync nounwind
define internal fastcc i32 @vorbis_finish_frame(ptr nocapture noundef %0, i32 noundef %1, i32 noundef %2, i32 noundef %3) unnamed_addr #6 {
  %5 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 40
  %6 = load i32, ptr %5, align 4, !tbaa !69
  %7 = icmp eq i32 %6, 0
  br i1 %7, label %61, label %8

8:                                                ; preds = %4
  %9 = shl i32 %6, 1
  %10 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 22
  %11 = load i32, ptr %10, align 4, !tbaa !148
  %12 = icmp eq i32 %9, %11
  br i1 %12, label %13, label %15

13:                                               ; preds = %8
  %14 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 47
  br label %21

15:                                               ; preds = %8
  %16 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 23
  %17 = load i32, ptr %16, align 4, !tbaa !62
  %18 = icmp eq i32 %9, %17
  br i1 %18, label %19, label %24

19:                                               ; preds = %15
  %20 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 47, i32 1
  br label %21

21:                                               ; preds = %19, %13
  %22 = phi ptr [ %14, %13 ], [ %20, %19 ]
  %23 = load ptr, ptr %22, align 4, !tbaa !17
  br label %24

24:                                               ; preds = %21, %15
  %25 = phi ptr [ null, %15 ], [ %23, %21 ]
  %26 = icmp eq ptr %25, null
  br i1 %26, label %95, label %27

27:                                               ; preds = %24
  %28 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 1
  %29 = load i32, ptr %28, align 4, !tbaa !47
  %30 = icmp sgt i32 %29, 0
  br i1 %30, label %31, label %60

31:                                               ; preds = %27
  %32 = icmp sgt i32 %6, 0
  br label %33

33:                                               ; preds = %31, %57
  %34 = phi i32 [ 0, %31 ], [ %58, %57 ]
  br i1 %32, label %35, label %57

35:                                               ; preds = %33
  %36 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 37, i32 %34
  %37 = load ptr, ptr %36, align 4, !tbaa !17
  %38 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 39, i32 %34
  %39 = load ptr, ptr %38, align 4, !tbaa !17
  br label %40

40:                                               ; preds = %35, %40
  %41 = phi i32 [ 0, %35 ], [ %55, %40 ]
  %42 = add nsw i32 %41, %2
  %43 = getelementptr inbounds float, ptr %37, i32 %42
  %44 = load float, ptr %43, align 4, !tbaa !136
  %45 = getelementptr inbounds float, ptr %25, i32 %41
  %46 = load float, ptr %45, align 4, !tbaa !136
  %47 = getelementptr inbounds float, ptr %39, i32 %41
  %48 = load float, ptr %47, align 4, !tbaa !136
  %49 = xor i32 %41, -1
  %50 = add i32 %6, %49
  %51 = getelementptr inbounds float, ptr %25, i32 %50
  %52 = load float, ptr %51, align 4, !tbaa !136
  %53 = fmul float %48, %52
  %54 = tail call float @llvm.fmuladd.f32(float %44, float %46, float %53)
  store float %54, ptr %43, align 4, !tbaa !136
  %55 = add nuw nsw i32 %41, 1
  %56 = icmp eq i32 %55, %6
  br i1 %56, label %57, label %40, !llvm.loop !149

57:                                               ; preds = %40, %33
  %58 = add nuw nsw i32 %34, 1
  %59 = icmp eq i32 %58, %29
  br i1 %59, label %60, label %33, !llvm.loop !150

60:                                               ; preds = %57, %27
  br i1 %26, label %95, label %61

61:                                               ; preds = %60, %4
  %62 = sub nsw i32 %1, %3
  store i32 %62, ptr %5, align 4, !tbaa !69
  %63 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 1
  %64 = load i32, ptr %63, align 4, !tbaa !47
  %65 = icmp sgt i32 %64, 0
  br i1 %65, label %66, label %88

66:                                               ; preds = %61
  %67 = icmp sgt i32 %1, %3
  %68 = sub i32 %1, %3
  br label %69

69:                                               ; preds = %66, %85
  %70 = phi i32 [ 0, %66 ], [ %86, %85 ]
  br i1 %67, label %71, label %85

71:                                               ; preds = %69
  %72 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 37, i32 %70
  %73 = load ptr, ptr %72, align 4, !tbaa !17
  %74 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 39, i32 %70
  %75 = load ptr, ptr %74, align 4, !tbaa !17
  br label %76

76:                                               ; preds = %71, %76
  %77 = phi i32 [ %3, %71 ], [ %83, %76 ]
  %78 = phi i32 [ 0, %71 ], [ %82, %76 ]
  %79 = getelementptr inbounds float, ptr %73, i32 %77
  %80 = load float, ptr %79, align 4, !tbaa !136
  %81 = getelementptr inbounds float, ptr %75, i32 %78
  store float %80, ptr %81, align 4, !tbaa !136
  %82 = add nuw nsw i32 %78, 1
  %83 = add nsw i32 %82, %3
  %84 = icmp eq i32 %82, %68
  br i1 %84, label %85, label %76, !llvm.loop !151

85:                                               ; preds = %76, %69
  %86 = add nuw nsw i32 %70, 1
  %87 = icmp eq i32 %86, %64
  br i1 %87, label %88, label %69, !llvm.loop !152

88:                                               ; preds = %85, %61
  br i1 %7, label %95, label %89

89:                                               ; preds = %88
  %90 = tail call i32 @llvm.smin.i32(i32 %1, i32 %3)
  %91 = sub nsw i32 %90, %2
  %92 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 65
  %93 = load i32, ptr %92, align 4, !tbaa !73
  %94 = add i32 %93, %91
  store i32 %94, ptr %92, align 4, !tbaa !73
  br label %95

95:                                               ; preds = %24, %88, %60, %89
  %96 = phi i32 [ %91, %89 ], [ 0, %60 ], [ 0, %88 ], [ 0, %24 ]
  ret i32 %96
}

; Function Attrs: nounwind
define dso_local ptr @stb_vorbis_open_pushdata(ptr noundef %0, i32 noundef %1, ptr nocapture noundef writeonly %2, ptr nocapture noundef writeonly %3, ptr noundef readonly %4) local_unnamed_addr #0 {
  %6 = alloca %struct.stb_vorbis, align 4
  call void @llvm.lifetime.start.p0(i64 1512, ptr nonnull %6) #23
  call void @llvm.memset.p0.i32(ptr noundef nonnull align 4 dereferenceable(1512) %6, i8 0, i32 1512, i1 false)
  %7 = icmp eq ptr %4, null
  br i1 %7, label %15, label %8

8:                                                ; preds = %5
  %9 = getelementptr inbounds %struct.stb_vorbis, ptr %6, i32 0, i32 16
  %10 = load i64, ptr %4, align 4
  store i64 %10, ptr %9, align 4
  %11 = getelementptr inbounds %struct.stb_vorbis, ptr %6, i32 0, i32 16, i32 1
  %12 = load i32, ptr %11, align 4, !tbaa !126
  %13 = and i32 %12, -8
  store i32 %13, ptr %11, align 4, !tbaa !126
  %14 = getelementptr inbounds %struct.stb_vorbis, ptr %6, i32 0, i32 18
  store i32 %13, ptr %14, align 4, !tbaa !127
  br label %15

15:                                               ; preds = %5, %8
  %16 = getelementptr inbounds %struct.stb_vorbis, ptr %6, i32 0, i32 19
  store i32 0, ptr %16, align 4, !tbaa !99
  %17 = getelementptr inbounds %struct.stb_vorbis, ptr %6, i32 0, i32 20
  store i32 0, ptr %17, align 4, !tbaa !68
  %18 = getelementptr inbounds %struct.stb_vorbis, ptr %6, i32 0, i32 8
  store ptr null, ptr %18, align 4, !tbaa !94
  %19 = getelementptr inbounds %struct.stb_vorbis, ptr %6, i32 0, i32 25
  store ptr null, ptr %19, align 4, !tbaa !25
  %20 = getelementptr inbounds %struct.stb_vorbis, ptr %6, i32 0, i32 66
  store i32 -1, ptr %20, align 4, !tbaa !70
  store ptr %0, ptr %18, align 4, !tbaa !94
  %21 = getelementptr inbounds i8, ptr %0, i32 %1
  %22 = getelementptr inbounds %struct.stb_vorbis, ptr %6, i32 0, i32 10
  store ptr %21, ptr %22, align 4, !tbaa !95
  %23 = getelementptr inbounds %struct.stb_vorbis, ptr %6, i32 0, i32 12
  store i8 1, ptr %23, align 4, !tbaa !76
  %24 = call fastcc i32 @start_decoder(ptr noundef nonnull %6)
  %25 = icmp eq i32 %24, 0
  br i1 %25, label %26, label %31

26:                                               ; preds = %15
  %27 = load i32, ptr %16, align 4, !tbaa !99
  %28 = icmp eq i32 %27, 0
  %29 = load i32, ptr %17, align 4
  %30 = select i1 %28, i32 %29, i32 1
  store i32 %30, ptr %3, align 4, !tbaa !77
  call fastcc void @vorbis_deinit(ptr noundef nonnull %6)
  br label %59

31:                                               ; preds = %15
  %32 = getelementptr inbounds %struct.stb_vorbis, ptr %6, i32 0, i32 2
  %33 = load i32, ptr %32, align 4, !tbaa !56
  %34 = add i32 %33, 1512
  store i32 %34, ptr %32, align 4, !tbaa !56
  %35 = getelementptr inbounds %struct.stb_vorbis, ptr %6, i32 0, i32 16
  %36 = load ptr, ptr %35, align 4, !tbaa !6
  %37 = icmp eq ptr %36, null
  br i1 %37, label %47, label %38

38:                                               ; preds = %31
  %39 = getelementptr inbounds %struct.stb_vorbis, ptr %6, i32 0, i32 17
  %40 = load i32, ptr %39, align 4, !tbaa !153
  %41 = add nsw i32 %40, 1512
  %42 = getelementptr inbounds %struct.stb_vorbis, ptr %6, i32 0, i32 18
  %43 = load i32, ptr %42, align 4, !tbaa !127
  %44 = icmp sgt i32 %41, %43
  br i1 %44, label %49, label %45

45:                                               ; preds = %38
  %46 = getelementptr inbounds i8, ptr %36, i32 %40
  store i32 %41, ptr %39, align 4, !tbaa !153
  br label %49

47:                                               ; preds = %31
  %48 = call dereferenceable_or_null(1512) ptr @malloc(i32 noundef 1512) #24
  br label %49

49:                                               ; preds = %38, %45, %47
  %50 = phi ptr [ %46, %45 ], [ null, %38 ], [ %48, %47 ]
  %51 = icmp eq ptr %50, null
  br i1 %51, label %58, label %52

52:                                               ; preds = %49
  call void @llvm.memcpy.p0.p0.i32(ptr noundef nonnull align 4 dereferenceable(1512) %50, ptr noundef nonnull align 4 dereferenceable(1512) %6, i32 1512, i1 false), !tbaa.struct !154
  %53 = getelementptr inbounds %struct.stb_vorbis, ptr %50, i32 0, i32 8
  %54 = load ptr, ptr %53, align 4, !tbaa !94
  %55 = ptrtoint ptr %54 to i32
  %56 = ptrtoint ptr %0 to i32
  %57 = sub i32 %55, %56
  store i32 %57, ptr %2, align 4, !tbaa !77
  store i32 0, ptr %3, align 4, !tbaa !77
  br label %59

58:                                               ; preds = %49
  call fastcc void @vorbis_deinit(ptr noundef nonnull %6)
  br label %59

59:                                               ; preds = %58, %52, %26
  %60 = phi ptr [ %50, %52 ], [ null, %58 ], [ null, %26 ]
  call void @llvm.lifetime.end.p0(i64 1512, ptr nonnull %6) #23
  ret ptr %60
}

; Function Attrs: nounwind
define internal fastcc i32 @start_decoder(ptr noundef %0) unnamed_addr #0 {
  %2 = alloca [6 x i8], align 1
  %3 = alloca [250 x %struct.stbv__floor_ordering], align 2
  %4 = alloca i32, align 4
  %5 = alloca i32, align 4
  %6 = alloca [64 x i8], align 1
  call void @llvm.lifetime.start.p0(i64 6, ptr nonnull %2) #23
  %7 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 55
  store i8 1, ptr %7, align 1, !tbaa !72
  %8 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %9 = load ptr, ptr %8, align 4, !tbaa !94
  %10 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %11 = load ptr, ptr %10, align 4, !tbaa !95
  %12 = icmp ult ptr %9, %11
  br i1 %12, label %13, label %35

13:                                               ; preds = %1
  %14 = getelementptr inbounds i8, ptr %9, i32 1
  store ptr %14, ptr %8, align 4, !tbaa !94
  %15 = load i8, ptr %9, align 1, !tbaa !81
  %16 = icmp eq i8 %15, 79
  br i1 %16, label %17, label %37

17:                                               ; preds = %13
  %18 = icmp ult ptr %14, %11
  br i1 %18, label %19, label %35

19:                                               ; preds = %17
  %20 = getelementptr inbounds i8, ptr %9, i32 2
  store ptr %20, ptr %8, align 4, !tbaa !94
  %21 = load i8, ptr %14, align 1, !tbaa !81
  %22 = icmp eq i8 %21, 103
  br i1 %22, label %23, label %37

23:                                               ; preds = %19
  %24 = icmp ult ptr %20, %11
  br i1 %24, label %25, label %35

25:                                               ; preds = %23
  %26 = getelementptr inbounds i8, ptr %9, i32 3
  store ptr %26, ptr %8, align 4, !tbaa !94
  %27 = load i8, ptr %20, align 1, !tbaa !81
  %28 = icmp eq i8 %27, 103
  br i1 %28, label %29, label %37

29:                                               ; preds = %25
  %30 = icmp ult ptr %26, %11
  br i1 %30, label %31, label %35

31:                                               ; preds = %29
  %32 = getelementptr inbounds i8, ptr %9, i32 4
  store ptr %32, ptr %8, align 4, !tbaa !94
  %33 = load i8, ptr %26, align 1, !tbaa !81
  %34 = icmp eq i8 %33, 83
  br i1 %34, label %39, label %37

35:                                               ; preds = %29, %23, %17, %1
  %36 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %36, align 4, !tbaa !99
  br label %37

37:                                               ; preds = %35, %31, %25, %19, %13
  %38 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 30, ptr %38, align 4
  br label %41

39:                                               ; preds = %31
  %40 = tail call fastcc i32 @start_page_no_capturepattern(ptr noundef %0)
  br label %41

41:                                               ; preds = %37, %39
  %42 = phi i32 [ %40, %39 ], [ 0, %37 ]
  %43 = icmp eq i32 %42, 0
  br i1 %43, label %1736, label %44

44:                                               ; preds = %41
  %45 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 53
  %46 = load i8, ptr %45, align 1, !tbaa !146
  %47 = zext i8 %46 to i32
  %48 = and i32 %47, 2
  %49 = icmp eq i32 %48, 0
  br i1 %49, label %50, label %52

50:                                               ; preds = %44
  %51 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 34, ptr %51, align 4
  br label %1736

52:                                               ; preds = %44
  %53 = and i32 %47, 4
  %54 = icmp eq i32 %53, 0
  br i1 %54, label %57, label %55

55:                                               ; preds = %52
  %56 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 34, ptr %56, align 4
  br label %1736

57:                                               ; preds = %52
  %58 = and i32 %47, 1
  %59 = icmp eq i32 %58, 0
  br i1 %59, label %62, label %60

60:                                               ; preds = %57
  %61 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 34, ptr %61, align 4
  br label %1736

62:                                               ; preds = %57
  %63 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 51
  %64 = load i32, ptr %63, align 4, !tbaa !104
  %65 = icmp eq i32 %64, 1
  br i1 %65, label %68, label %66

66:                                               ; preds = %62
  %67 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 34, ptr %67, align 4
  br label %1736

68:                                               ; preds = %62
  %69 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 52
  %70 = load i8, ptr %69, align 4, !tbaa !81
  switch i8 %70, label %124 [
    i8 30, label %126
    i8 64, label %71
  ]

71:                                               ; preds = %68
  %72 = load ptr, ptr %8, align 4, !tbaa !94
  %73 = getelementptr inbounds i8, ptr %72, i32 6
  %74 = load ptr, ptr %10, align 4, !tbaa !95
  %75 = icmp ugt ptr %73, %74
  br i1 %75, label %76, label %78

76:                                               ; preds = %71
  %77 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %77, align 4, !tbaa !99
  br label %79

78:                                               ; preds = %71
  call void @llvm.memcpy.p0.p0.i32(ptr noundef nonnull align 1 dereferenceable(6) %2, ptr noundef nonnull align 1 dereferenceable(6) %72, i32 6, i1 false)
  store ptr %73, ptr %8, align 4, !tbaa !94
  br label %79

79:                                               ; preds = %76, %78
  %80 = xor i1 %75, true
  %81 = load i8, ptr %2, align 1
  %82 = icmp eq i8 %81, 102
  %83 = select i1 %80, i1 %82, i1 false
  %84 = getelementptr inbounds [6 x i8], ptr %2, i32 0, i32 1
  %85 = load i8, ptr %84, align 1
  %86 = icmp eq i8 %85, 105
  %87 = select i1 %83, i1 %86, i1 false
  %88 = getelementptr inbounds [6 x i8], ptr %2, i32 0, i32 2
  %89 = load i8, ptr %88, align 1
  %90 = icmp eq i8 %89, 115
  %91 = select i1 %87, i1 %90, i1 false
  %92 = getelementptr inbounds [6 x i8], ptr %2, i32 0, i32 3
  %93 = load i8, ptr %92, align 1
  %94 = icmp eq i8 %93, 104
  %95 = select i1 %91, i1 %94, i1 false
  %96 = getelementptr inbounds [6 x i8], ptr %2, i32 0, i32 4
  %97 = load i8, ptr %96, align 1
  %98 = icmp eq i8 %97, 101
  %99 = select i1 %95, i1 %98, i1 false
  %100 = getelementptr inbounds [6 x i8], ptr %2, i32 0, i32 5
  %101 = load i8, ptr %100, align 1
  %102 = icmp eq i8 %101, 97
  %103 = select i1 %99, i1 %102, i1 false
  br i1 %103, label %104, label %124

104:                                              ; preds = %79
  %105 = load ptr, ptr %8, align 4, !tbaa !94
  %106 = icmp ult ptr %105, %74
  br i1 %106, label %109, label %107

107:                                              ; preds = %104
  %108 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %108, align 4, !tbaa !99
  br label %124

109:                                              ; preds = %104
  %110 = getelementptr inbounds i8, ptr %105, i32 1
  store ptr %110, ptr %8, align 4, !tbaa !94
  %111 = load i8, ptr %105, align 1, !tbaa !81
  %112 = icmp eq i8 %111, 100
  br i1 %112, label %113, label %124

113:                                              ; preds = %109
  %114 = load ptr, ptr %8, align 4, !tbaa !94
  %115 = icmp ult ptr %114, %74
  br i1 %115, label %118, label %116

116:                                              ; preds = %113
  %117 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %117, align 4, !tbaa !99
  br label %122

118:                                              ; preds = %113
  %119 = getelementptr inbounds i8, ptr %114, i32 1
  store ptr %119, ptr %8, align 4, !tbaa !94
  %120 = load i8, ptr %114, align 1, !tbaa !81
  %121 = icmp eq i8 %120, 0
  br i1 %121, label %122, label %124

122:                                              ; preds = %116, %118
  %123 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 38, ptr %123, align 4
  br label %1736

124:                                              ; preds = %107, %68, %118, %109, %79
  %125 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 34, ptr %125, align 4
  br label %1736

126:                                              ; preds = %68
  %127 = load ptr, ptr %8, align 4, !tbaa !94
  %128 = load ptr, ptr %10, align 4, !tbaa !95
  %129 = icmp ult ptr %127, %128
  br i1 %129, label %132, label %130

130:                                              ; preds = %126
  %131 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %131, align 4, !tbaa !99
  br label %135

132:                                              ; preds = %126
  %133 = getelementptr inbounds i8, ptr %127, i32 1
  store ptr %133, ptr %8, align 4, !tbaa !94
  %134 = load i8, ptr %127, align 1, !tbaa !81
  br label %135

135:                                              ; preds = %130, %132
  %136 = phi i8 [ 0, %130 ], [ %134, %132 ]
  %137 = icmp eq i8 %136, 1
  br i1 %137, label %140, label %138

138:                                              ; preds = %135
  %139 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 34, ptr %139, align 4
  br label %1736

140:                                              ; preds = %135
  %141 = load ptr, ptr %8, align 4, !tbaa !94
  %142 = getelementptr inbounds i8, ptr %141, i32 6
  %143 = icmp ugt ptr %142, %128
  br i1 %143, label %144, label %146

144:                                              ; preds = %140
  %145 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %145, align 4, !tbaa !99
  br label %147

146:                                              ; preds = %140
  call void @llvm.memcpy.p0.p0.i32(ptr noundef nonnull align 1 dereferenceable(6) %2, ptr noundef nonnull align 1 dereferenceable(6) %141, i32 6, i1 false)
  store ptr %142, ptr %8, align 4, !tbaa !94
  br label %147

147:                                              ; preds = %144, %146
  br i1 %143, label %148, label %150

148:                                              ; preds = %147
  %149 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 10, ptr %149, align 4
  br label %1736

150:                                              ; preds = %147
  %151 = call i32 @memcmp(ptr noundef nonnull dereferenceable(6) %2, ptr noundef nonnull dereferenceable(6) @vorbis_validate.vorbis, i32 noundef 6)
  %152 = icmp eq i32 %151, 0
  br i1 %152, label %155, label %153

153:                                              ; preds = %150
  %154 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 34, ptr %154, align 4
  br label %1736

155:                                              ; preds = %150
  %156 = tail call fastcc i32 @get32(ptr noundef %0)
  %157 = icmp eq i32 %156, 0
  br i1 %157, label %160, label %158

158:                                              ; preds = %155
  %159 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 34, ptr %159, align 4
  br label %1736

160:                                              ; preds = %155
  %161 = load ptr, ptr %8, align 4, !tbaa !94
  %162 = load ptr, ptr %10, align 4, !tbaa !95
  %163 = icmp ult ptr %161, %162
  br i1 %163, label %166, label %164

164:                                              ; preds = %160
  %165 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %165, align 4, !tbaa !99
  br label %169

166:                                              ; preds = %160
  %167 = getelementptr inbounds i8, ptr %161, i32 1
  store ptr %167, ptr %8, align 4, !tbaa !94
  %168 = load i8, ptr %161, align 1, !tbaa !81
  br label %169

169:                                              ; preds = %164, %166
  %170 = phi i8 [ 0, %164 ], [ %168, %166 ]
  %171 = zext i8 %170 to i32
  %172 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 1
  store i32 %171, ptr %172, align 4, !tbaa !47
  %173 = icmp eq i8 %170, 0
  br i1 %173, label %174, label %176

174:                                              ; preds = %169
  %175 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 34, ptr %175, align 4
  br label %1736

176:                                              ; preds = %169
  %177 = icmp ugt i8 %170, 16
  br i1 %177, label %178, label %180

178:                                              ; preds = %176
  %179 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 5, ptr %179, align 4
  br label %1736

180:                                              ; preds = %176
  %181 = tail call fastcc i32 @get32(ptr noundef %0)
  store i32 %181, ptr %0, align 4, !tbaa !54
  %182 = icmp eq i32 %181, 0
  br i1 %182, label %183, label %185

183:                                              ; preds = %180
  %184 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 34, ptr %184, align 4
  br label %1736

185:                                              ; preds = %180
  %186 = tail call fastcc i32 @get32(ptr noundef %0)
  %187 = tail call fastcc i32 @get32(ptr noundef %0)
  %188 = tail call fastcc i32 @get32(ptr noundef %0)
  %189 = load ptr, ptr %8, align 4, !tbaa !94
  %190 = load ptr, ptr %10, align 4, !tbaa !95
  %191 = icmp ult ptr %189, %190
  br i1 %191, label %194, label %192

192:                                              ; preds = %185
  %193 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %193, align 4, !tbaa !99
  br label %197

194:                                              ; preds = %185
  %195 = getelementptr inbounds i8, ptr %189, i32 1
  store ptr %195, ptr %8, align 4, !tbaa !94
  %196 = load i8, ptr %189, align 1, !tbaa !81
  br label %197

197:                                              ; preds = %192, %194
  %198 = phi i8 [ 0, %192 ], [ %196, %194 ]
  %199 = zext i8 %198 to i32
  %200 = and i32 %199, 15
  %201 = lshr i32 %199, 4
  %202 = shl i32 1, %200
  %203 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 22
  store i32 %202, ptr %203, align 4, !tbaa !148
  %204 = shl i32 1, %201
  %205 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 23
  store i32 %204, ptr %205, align 4, !tbaa !62
  %206 = add nsw i32 %200, -14
  %207 = icmp ult i32 %206, -8
  br i1 %207, label %208, label %210

208:                                              ; preds = %197
  %209 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 20, ptr %209, align 4
  br label %1736

210:                                              ; preds = %197
  %211 = add i8 %198, 32
  %212 = icmp sgt i8 %211, -1
  br i1 %212, label %213, label %215

213:                                              ; preds = %210
  %214 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 20, ptr %214, align 4
  br label %1736

215:                                              ; preds = %210
  %216 = icmp ugt i32 %200, %201
  br i1 %216, label %217, label %219

217:                                              ; preds = %215
  %218 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 20, ptr %218, align 4
  br label %1736

219:                                              ; preds = %215
  %220 = load ptr, ptr %8, align 4, !tbaa !94
  %221 = icmp ult ptr %220, %190
  br i1 %221, label %224, label %222

222:                                              ; preds = %219
  %223 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %223, align 4, !tbaa !99
  br label %227

224:                                              ; preds = %219
  %225 = getelementptr inbounds i8, ptr %220, i32 1
  store ptr %225, ptr %8, align 4, !tbaa !94
  %226 = load i8, ptr %220, align 1, !tbaa !81
  br label %227

227:                                              ; preds = %222, %224
  %228 = phi i8 [ 0, %222 ], [ %226, %224 ]
  %229 = and i8 %228, 1
  %230 = icmp eq i8 %229, 0
  br i1 %230, label %231, label %233

231:                                              ; preds = %227
  %232 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 34, ptr %232, align 4
  br label %1736

233:                                              ; preds = %227
  %234 = tail call fastcc i32 @start_page(ptr noundef %0)
  %235 = icmp eq i32 %234, 0
  br i1 %235, label %1736, label %236

236:                                              ; preds = %233
  %237 = tail call fastcc i32 @start_packet(ptr noundef %0)
  %238 = icmp eq i32 %237, 0
  br i1 %238, label %1736, label %239

239:                                              ; preds = %236
  %240 = tail call fastcc i32 @next_segment(ptr noundef %0)
  %241 = icmp eq i32 %240, 0
  br i1 %241, label %1736, label %242

242:                                              ; preds = %239
  %243 = tail call fastcc i32 @get8_packet(ptr noundef %0)
  %244 = icmp eq i32 %243, 3
  br i1 %244, label %247, label %245

245:                                              ; preds = %242
  %246 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 20, ptr %246, align 4
  br label %1736

247:                                              ; preds = %242, %247
  %248 = phi i32 [ %252, %247 ], [ 0, %242 ]
  %249 = tail call fastcc i32 @get8_packet(ptr noundef %0)
  %250 = trunc i32 %249 to i8
  %251 = getelementptr inbounds [6 x i8], ptr %2, i32 0, i32 %248
  store i8 %250, ptr %251, align 1, !tbaa !81
  %252 = add nuw nsw i32 %248, 1
  %253 = icmp eq i32 %252, 6
  br i1 %253, label %254, label %247, !llvm.loop !155

254:                                              ; preds = %247
  %255 = call i32 @memcmp(ptr noundef nonnull dereferenceable(6) %2, ptr noundef nonnull dereferenceable(6) @vorbis_validate.vorbis, i32 noundef 6)
  %256 = icmp eq i32 %255, 0
  br i1 %256, label %259, label %257

257:                                              ; preds = %254
  %258 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 20, ptr %258, align 4
  br label %1736

259:                                              ; preds = %254
  %260 = tail call fastcc i32 @get32_packet(ptr noundef %0)
  %261 = add nsw i32 %260, 1
  %262 = tail call fastcc ptr @setup_malloc(ptr noundef %0, i32 noundef %261)
  %263 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 5
  store ptr %262, ptr %263, align 4, !tbaa !14
  %264 = icmp eq ptr %262, null
  br i1 %264, label %267, label %265

265:                                              ; preds = %259
  %266 = icmp sgt i32 %260, 0
  br i1 %266, label %269, label %277

267:                                              ; preds = %259
  %268 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 3, ptr %268, align 4
  br label %1736

269:                                              ; preds = %265, %269
  %270 = phi i32 [ %275, %269 ], [ 0, %265 ]
  %271 = tail call fastcc i32 @get8_packet(ptr noundef %0)
  %272 = trunc i32 %271 to i8
  %273 = load ptr, ptr %263, align 4, !tbaa !14
  %274 = getelementptr inbounds i8, ptr %273, i32 %270
  store i8 %272, ptr %274, align 1, !tbaa !81
  %275 = add nuw nsw i32 %270, 1
  %276 = icmp eq i32 %275, %260
  br i1 %276, label %277, label %269, !llvm.loop !156

277:                                              ; preds = %269, %265
  %278 = load ptr, ptr %263, align 4, !tbaa !14
  %279 = getelementptr inbounds i8, ptr %278, i32 %260
  store i8 0, ptr %279, align 1, !tbaa !81
  %280 = tail call fastcc i32 @get32_packet(ptr noundef %0)
  %281 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 6
  store i32 %280, ptr %281, align 4, !tbaa !15
  %282 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 7
  store ptr null, ptr %282, align 4, !tbaa !16
  %283 = icmp sgt i32 %280, 0
  br i1 %283, label %284, label %290

284:                                              ; preds = %277
  %285 = shl i32 %280, 2
  %286 = tail call fastcc ptr @setup_malloc(ptr noundef %0, i32 noundef %285)
  store ptr %286, ptr %282, align 4, !tbaa !16
  %287 = icmp eq ptr %286, null
  br i1 %287, label %288, label %290

288:                                              ; preds = %284
  %289 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 3, ptr %289, align 4
  br label %1736

290:                                              ; preds = %284, %277
  %291 = load i32, ptr %281, align 4, !tbaa !15
  %292 = icmp sgt i32 %291, 0
  br i1 %292, label %293, label %326

293:                                              ; preds = %290, %318
  %294 = phi i32 [ %323, %318 ], [ 0, %290 ]
  %295 = tail call fastcc i32 @get32_packet(ptr noundef %0)
  %296 = add nsw i32 %295, 1
  %297 = tail call fastcc ptr @setup_malloc(ptr noundef %0, i32 noundef %296)
  %298 = load ptr, ptr %282, align 4, !tbaa !16
  %299 = getelementptr inbounds ptr, ptr %298, i32 %294
  store ptr %297, ptr %299, align 4, !tbaa !17
  %300 = load ptr, ptr %282, align 4, !tbaa !16
  %301 = getelementptr inbounds ptr, ptr %300, i32 %294
  %302 = load ptr, ptr %301, align 4, !tbaa !17
  %303 = icmp eq ptr %302, null
  br i1 %303, label %306, label %304

304:                                              ; preds = %293
  %305 = icmp sgt i32 %295, 0
  br i1 %305, label %308, label %318

306:                                              ; preds = %293
  %307 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 3, ptr %307, align 4
  br label %1736

308:                                              ; preds = %304, %308
  %309 = phi i32 [ %316, %308 ], [ 0, %304 ]
  %310 = tail call fastcc i32 @get8_packet(ptr noundef %0)
  %311 = trunc i32 %310 to i8
  %312 = load ptr, ptr %282, align 4, !tbaa !16
  %313 = getelementptr inbounds ptr, ptr %312, i32 %294
  %314 = load ptr, ptr %313, align 4, !tbaa !17
  %315 = getelementptr inbounds i8, ptr %314, i32 %309
  store i8 %311, ptr %315, align 1, !tbaa !81
  %316 = add nuw nsw i32 %309, 1
  %317 = icmp eq i32 %316, %295
  br i1 %317, label %318, label %308, !llvm.loop !157

318:                                              ; preds = %308, %304
  %319 = load ptr, ptr %282, align 4, !tbaa !16
  %320 = getelementptr inbounds ptr, ptr %319, i32 %294
  %321 = load ptr, ptr %320, align 4, !tbaa !17
  %322 = getelementptr inbounds i8, ptr %321, i32 %295
  store i8 0, ptr %322, align 1, !tbaa !81
  %323 = add nuw nsw i32 %294, 1
  %324 = load i32, ptr %281, align 4, !tbaa !15
  %325 = icmp slt i32 %323, %324
  br i1 %325, label %293, label %326, !llvm.loop !158

326:                                              ; preds = %318, %290
  %327 = tail call fastcc i32 @get8_packet(ptr noundef %0)
  %328 = and i32 %327, 1
  %329 = icmp eq i32 %328, 0
  br i1 %329, label %330, label %332

330:                                              ; preds = %326
  %331 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 20, ptr %331, align 4
  br label %1736

332:                                              ; preds = %326
  %333 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  %334 = load i8, ptr %333, align 4, !tbaa !96
  %335 = zext i8 %334 to i32
  %336 = load ptr, ptr %8, align 4, !tbaa !94
  %337 = getelementptr inbounds i8, ptr %336, i32 %335
  store ptr %337, ptr %8, align 4, !tbaa !94
  %338 = load ptr, ptr %10, align 4, !tbaa !95
  %339 = icmp ult ptr %337, %338
  br i1 %339, label %342, label %340

340:                                              ; preds = %332
  %341 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %341, align 4, !tbaa !99
  br label %342

342:                                              ; preds = %332, %340
  store i8 0, ptr %333, align 4, !tbaa !96
  %343 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  br label %344

344:                                              ; preds = %351, %342
  %345 = tail call fastcc i32 @next_segment(ptr noundef %0), !range !159
  %346 = load ptr, ptr %8, align 4, !tbaa !94
  %347 = getelementptr inbounds i8, ptr %346, i32 %345
  store ptr %347, ptr %8, align 4, !tbaa !94
  %348 = load ptr, ptr %10, align 4, !tbaa !95
  %349 = icmp ult ptr %347, %348
  br i1 %349, label %351, label %350

350:                                              ; preds = %344
  store i32 1, ptr %343, align 4, !tbaa !99
  br label %351

351:                                              ; preds = %344, %350
  store i8 0, ptr %333, align 4, !tbaa !96
  %352 = icmp eq i32 %345, 0
  br i1 %352, label %353, label %344, !llvm.loop !160

353:                                              ; preds = %351
  %354 = tail call fastcc i32 @start_packet(ptr noundef %0)
  %355 = icmp eq i32 %354, 0
  br i1 %355, label %1736, label %356

356:                                              ; preds = %353
  %357 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 12
  %358 = load i8, ptr %357, align 4, !tbaa !76
  %359 = icmp eq i8 %358, 0
  br i1 %359, label %360, label %361

360:                                              ; preds = %361, %356
  br label %369

361:                                              ; preds = %356
  %362 = tail call fastcc i32 @is_whole_packet_present(ptr noundef %0)
  %363 = icmp eq i32 %362, 0
  br i1 %363, label %364, label %360

364:                                              ; preds = %361
  %365 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %366 = load i32, ptr %365, align 4, !tbaa !68
  %367 = icmp eq i32 %366, 21
  br i1 %367, label %368, label %1736

368:                                              ; preds = %364
  store i32 20, ptr %365, align 4, !tbaa !68
  br label %1736

369:                                              ; preds = %360, %381
  %370 = phi i32 [ %383, %381 ], [ 0, %360 ]
  %371 = shl i32 %370, 24
  br label %372

372:                                              ; preds = %372, %369
  %373 = phi i32 [ %371, %369 ], [ %378, %372 ]
  %374 = phi i32 [ 0, %369 ], [ %379, %372 ]
  %375 = shl i32 %373, 1
  %376 = icmp slt i32 %373, 0
  %377 = select i1 %376, i32 79764919, i32 0
  %378 = xor i32 %377, %375
  %379 = add nuw nsw i32 %374, 1
  %380 = icmp eq i32 %379, 8
  br i1 %380, label %381, label %372, !llvm.loop !161

381:                                              ; preds = %372
  %382 = getelementptr inbounds [256 x i32], ptr @crc_table, i32 0, i32 %370
  store i32 %378, ptr %382, align 4, !tbaa !77
  %383 = add nuw nsw i32 %370, 1
  %384 = icmp eq i32 %383, 256
  br i1 %384, label %385, label %369, !llvm.loop !162

385:                                              ; preds = %381
  %386 = tail call fastcc i32 @get8_packet(ptr noundef %0)
  %387 = icmp eq i32 %386, 5
  br i1 %387, label %390, label %388

388:                                              ; preds = %385
  %389 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 20, ptr %389, align 4
  br label %1736

390:                                              ; preds = %385, %390
  %391 = phi i32 [ %395, %390 ], [ 0, %385 ]
  %392 = tail call fastcc i32 @get8_packet(ptr noundef %0)
  %393 = trunc i32 %392 to i8
  %394 = getelementptr inbounds [6 x i8], ptr %2, i32 0, i32 %391
  store i8 %393, ptr %394, align 1, !tbaa !81
  %395 = add nuw nsw i32 %391, 1
  %396 = icmp eq i32 %395, 6
  br i1 %396, label %397, label %390, !llvm.loop !163

397:                                              ; preds = %390
  %398 = call i32 @memcmp(ptr noundef nonnull dereferenceable(6) %2, ptr noundef nonnull dereferenceable(6) @vorbis_validate.vorbis, i32 noundef 6)
  %399 = icmp eq i32 %398, 0
  br i1 %399, label %402, label %400

400:                                              ; preds = %397
  %401 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 20, ptr %401, align 4
  br label %1736

402:                                              ; preds = %397
  %403 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 8)
  %404 = add i32 %403, 1
  %405 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 24
  store i32 %404, ptr %405, align 4, !tbaa !33
  %406 = mul i32 %404, 2096
  %407 = tail call fastcc ptr @setup_malloc(ptr noundef %0, i32 noundef %406)
  %408 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 25
  store ptr %407, ptr %408, align 4, !tbaa !25
  %409 = icmp eq ptr %407, null
  br i1 %409, label %410, label %412

410:                                              ; preds = %402
  %411 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 3, ptr %411, align 4
  br label %1736

412:                                              ; preds = %402
  %413 = load i32, ptr %405, align 4, !tbaa !33
  %414 = mul i32 %413, 2096
  tail call void @llvm.memset.p0.i32(ptr nonnull align 4 %407, i8 0, i32 %414, i1 false)
  %415 = load i32, ptr %405, align 4, !tbaa !33
  %416 = icmp sgt i32 %415, 0
  br i1 %416, label %417, label %977

417:                                              ; preds = %412
  %418 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %419 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %420 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %421 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %422 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %423 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %424 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %425 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 4
  %426 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 16
  %427 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 18
  %428 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %429 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %430 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %431 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %432 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 4
  %433 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %434 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %435 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 16
  %436 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 18
  %437 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 18
  %438 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 18
  %439 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %440 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 16
  %441 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 18
  %442 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %443 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 16
  %444 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 18
  %445 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %446 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 16
  %447 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 18
  %448 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %449 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 16
  %450 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 18
  %451 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %452 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 16
  %453 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 18
  %454 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %455 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %456 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %457 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 16
  %458 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %459 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %460 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  br label %465

461:                                              ; preds = %974
  %462 = add nuw nsw i32 %466, 1
  %463 = load i32, ptr %405, align 4, !tbaa !33
  %464 = icmp slt i32 %462, %463
  br i1 %464, label %465, label %977, !llvm.loop !164

465:                                              ; preds = %417, %461
  %466 = phi i32 [ 0, %417 ], [ %462, %461 ]
  %467 = load ptr, ptr %408, align 4, !tbaa !25
  %468 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466
  %469 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 8)
  %470 = and i32 %469, 255
  %471 = icmp eq i32 %470, 66
  br i1 %471, label %473, label %472

472:                                              ; preds = %465
  store i32 20, ptr %418, align 4
  br label %974

473:                                              ; preds = %465
  %474 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 8)
  %475 = and i32 %474, 255
  %476 = icmp eq i32 %475, 67
  br i1 %476, label %478, label %477

477:                                              ; preds = %473
  store i32 20, ptr %419, align 4
  br label %974

478:                                              ; preds = %473
  %479 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 8)
  %480 = and i32 %479, 255
  %481 = icmp eq i32 %480, 86
  br i1 %481, label %483, label %482

482:                                              ; preds = %478
  store i32 20, ptr %420, align 4
  br label %974

483:                                              ; preds = %478
  %484 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 8)
  %485 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 8)
  %486 = shl i32 %485, 8
  %487 = and i32 %484, 255
  %488 = or i32 %486, %487
  store i32 %488, ptr %468, align 4, !tbaa !165
  %489 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 8)
  %490 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 8)
  %491 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 8)
  %492 = shl i32 %491, 16
  %493 = shl i32 %490, 8
  %494 = and i32 %493, 65280
  %495 = or i32 %492, %494
  %496 = and i32 %489, 255
  %497 = or i32 %495, %496
  %498 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 1
  store i32 %497, ptr %498, align 4, !tbaa !27
  %499 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 1)
  %500 = icmp eq i32 %499, 0
  br i1 %500, label %501, label %503

501:                                              ; preds = %483
  %502 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 1)
  br label %503

503:                                              ; preds = %483, %501
  %504 = phi i32 [ %502, %501 ], [ 0, %483 ]
  %505 = trunc i32 %504 to i8
  %506 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 8
  store i8 %505, ptr %506, align 1, !tbaa !120
  %507 = load i32, ptr %468, align 4, !tbaa !165
  %508 = icmp eq i32 %507, 0
  br i1 %508, label %509, label %513

509:                                              ; preds = %503
  %510 = load i32, ptr %498, align 4, !tbaa !27
  %511 = icmp eq i32 %510, 0
  br i1 %511, label %513, label %512

512:                                              ; preds = %509
  store i32 20, ptr %421, align 4
  br label %974

513:                                              ; preds = %509, %503
  %514 = icmp eq i8 %505, 0
  %515 = load i32, ptr %498, align 4, !tbaa !27
  br i1 %514, label %518, label %516

516:                                              ; preds = %513
  %517 = tail call fastcc ptr @setup_temp_malloc(ptr noundef %0, i32 noundef %515)
  br label %521

518:                                              ; preds = %513
  %519 = tail call fastcc ptr @setup_malloc(ptr noundef %0, i32 noundef %515)
  %520 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 2
  store ptr %519, ptr %520, align 4, !tbaa !34
  br label %521

521:                                              ; preds = %518, %516
  %522 = phi ptr [ %517, %516 ], [ %519, %518 ]
  %523 = icmp eq ptr %522, null
  br i1 %523, label %524, label %525

524:                                              ; preds = %521
  store i32 3, ptr %460, align 4
  br label %974

525:                                              ; preds = %521
  br i1 %500, label %526, label %529

526:                                              ; preds = %525
  %527 = load i32, ptr %498, align 4, !tbaa !27
  %528 = icmp sgt i32 %527, 0
  br i1 %528, label %560, label %583

529:                                              ; preds = %525
  %530 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 5)
  %531 = add i32 %530, 1
  br label %532

532:                                              ; preds = %552, %529
  %533 = phi i32 [ %531, %529 ], [ %553, %552 ]
  %534 = phi i32 [ 0, %529 ], [ %554, %552 ]
  %535 = load i32, ptr %498, align 4, !tbaa !27
  %536 = icmp sgt i32 %535, %534
  br i1 %536, label %537, label %583

537:                                              ; preds = %532
  %538 = sub nsw i32 %535, %534
  %539 = tail call fastcc i32 @ilog(i32 noundef %538), !range !166
  %540 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef %539)
  %541 = icmp sgt i32 %533, 31
  br i1 %541, label %542, label %543

542:                                              ; preds = %537
  store i32 20, ptr %423, align 4
  br label %552

543:                                              ; preds = %537
  %544 = add nsw i32 %540, %534
  %545 = load i32, ptr %498, align 4, !tbaa !27
  %546 = icmp sgt i32 %544, %545
  br i1 %546, label %547, label %548

547:                                              ; preds = %543
  store i32 20, ptr %422, align 4
  br label %552

548:                                              ; preds = %543
  %549 = getelementptr inbounds i8, ptr %522, i32 %534
  %550 = trunc i32 %533 to i8
  tail call void @llvm.memset.p0.i32(ptr nonnull align 1 %549, i8 %550, i32 %540, i1 false)
  %551 = add nsw i32 %533, 1
  br label %552

552:                                              ; preds = %548, %547, %542
  %553 = phi i32 [ %533, %542 ], [ %533, %547 ], [ %551, %548 ]
  %554 = phi i32 [ %534, %542 ], [ %534, %547 ], [ %544, %548 ]
  %555 = phi i1 [ false, %542 ], [ false, %547 ], [ true, %548 ]
  br i1 %555, label %532, label %974, !llvm.loop !167

556:                                              ; preds = %580
  %557 = add nuw nsw i32 %561, 1
  %558 = load i32, ptr %498, align 4, !tbaa !27
  %559 = icmp slt i32 %557, %558
  br i1 %559, label %560, label %583, !llvm.loop !168

560:                                              ; preds = %526, %556
  %561 = phi i32 [ %557, %556 ], [ 0, %526 ]
  %562 = phi i32 [ %581, %556 ], [ 0, %526 ]
  %563 = load i8, ptr %506, align 1, !tbaa !120
  %564 = icmp eq i8 %563, 0
  br i1 %564, label %567, label %565

565:                                              ; preds = %560
  %566 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 1)
  br label %567

567:                                              ; preds = %560, %565
  %568 = phi i32 [ %566, %565 ], [ 1, %560 ]
  %569 = icmp eq i32 %568, 0
  br i1 %569, label %578, label %570

570:                                              ; preds = %567
  %571 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 5)
  %572 = trunc i32 %571 to i8
  %573 = add i8 %572, 1
  %574 = getelementptr inbounds i8, ptr %522, i32 %561
  store i8 %573, ptr %574, align 1, !tbaa !81
  %575 = add nsw i32 %562, 1
  %576 = icmp eq i8 %573, 32
  br i1 %576, label %577, label %580

577:                                              ; preds = %570
  store i32 20, ptr %424, align 4
  br label %580

578:                                              ; preds = %567
  %579 = getelementptr inbounds i8, ptr %522, i32 %561
  store i8 -1, ptr %579, align 1, !tbaa !81
  br label %580

580:                                              ; preds = %578, %570, %577
  %581 = phi i32 [ %575, %577 ], [ %575, %570 ], [ %562, %578 ]
  %582 = phi i1 [ false, %577 ], [ true, %570 ], [ true, %578 ]
  br i1 %582, label %556, label %974

583:                                              ; preds = %532, %556, %526
  %584 = phi i32 [ 0, %526 ], [ %581, %556 ], [ 0, %532 ]
  %585 = load i8, ptr %506, align 1, !tbaa !120
  %586 = icmp eq i8 %585, 0
  br i1 %586, label %613, label %587

587:                                              ; preds = %583
  %588 = load i32, ptr %498, align 4, !tbaa !27
  %589 = ashr i32 %588, 2
  %590 = icmp slt i32 %584, %589
  br i1 %590, label %613, label %591

591:                                              ; preds = %587
  %592 = load i32, ptr %425, align 4, !tbaa !58
  %593 = icmp sgt i32 %588, %592
  br i1 %593, label %594, label %595

594:                                              ; preds = %591
  store i32 %588, ptr %425, align 4, !tbaa !58
  br label %595

595:                                              ; preds = %594, %591
  %596 = tail call fastcc ptr @setup_malloc(ptr noundef %0, i32 noundef %588)
  %597 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 2
  store ptr %596, ptr %597, align 4, !tbaa !34
  %598 = icmp eq ptr %596, null
  br i1 %598, label %599, label %600

599:                                              ; preds = %595
  store i32 3, ptr %428, align 4
  br label %974

600:                                              ; preds = %595
  %601 = load i32, ptr %498, align 4, !tbaa !27
  tail call void @llvm.memcpy.p0.p0.i32(ptr nonnull align 1 %596, ptr nonnull align 1 %522, i32 %601, i1 false)
  %602 = load ptr, ptr %426, align 4, !tbaa !6
  %603 = icmp eq ptr %602, null
  br i1 %603, label %610, label %604

604:                                              ; preds = %600
  %605 = load i32, ptr %498, align 4, !tbaa !27
  %606 = add nsw i32 %605, 7
  %607 = and i32 %606, -8
  %608 = load i32, ptr %427, align 4, !tbaa !127
  %609 = add nsw i32 %607, %608
  store i32 %609, ptr %427, align 4, !tbaa !127
  br label %611

610:                                              ; preds = %600
  tail call void @free(ptr noundef %522)
  br label %611

611:                                              ; preds = %604, %610
  %612 = load ptr, ptr %597, align 4, !tbaa !34
  store i8 0, ptr %506, align 1, !tbaa !120
  br label %613

613:                                              ; preds = %611, %587, %583
  %614 = phi ptr [ %612, %611 ], [ %522, %587 ], [ %522, %583 ]
  %615 = load i8, ptr %506, align 1, !tbaa !120
  %616 = icmp eq i8 %615, 0
  br i1 %616, label %617, label %631

617:                                              ; preds = %613
  %618 = load i32, ptr %498, align 4, !tbaa !27
  %619 = icmp sgt i32 %618, 0
  br i1 %619, label %620, label %631

620:                                              ; preds = %617, %620
  %621 = phi i32 [ %629, %620 ], [ 0, %617 ]
  %622 = phi i32 [ %628, %620 ], [ 0, %617 ]
  %623 = getelementptr inbounds i8, ptr %614, i32 %621
  %624 = load i8, ptr %623, align 1, !tbaa !81
  %625 = add i8 %624, -11
  %626 = icmp ult i8 %625, -12
  %627 = zext i1 %626 to i32
  %628 = add nuw nsw i32 %622, %627
  %629 = add nuw nsw i32 %621, 1
  %630 = icmp eq i32 %629, %618
  br i1 %630, label %631, label %620, !llvm.loop !169

631:                                              ; preds = %620, %617, %613
  %632 = phi i32 [ %584, %613 ], [ 0, %617 ], [ %628, %620 ]
  %633 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 15
  store i32 %632, ptr %633, align 4, !tbaa !170
  br i1 %616, label %634, label %641

634:                                              ; preds = %631
  %635 = load i32, ptr %498, align 4, !tbaa !27
  %636 = shl i32 %635, 2
  %637 = tail call fastcc ptr @setup_malloc(ptr noundef %0, i32 noundef %636)
  %638 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 11
  store ptr %637, ptr %638, align 4, !tbaa !36
  %639 = icmp eq ptr %637, null
  br i1 %639, label %640, label %673

640:                                              ; preds = %634
  store i32 3, ptr %459, align 4
  br label %974

641:                                              ; preds = %631
  %642 = icmp eq i32 %632, 0
  br i1 %642, label %661, label %643

643:                                              ; preds = %641
  %644 = tail call fastcc ptr @setup_malloc(ptr noundef %0, i32 noundef %632)
  %645 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 2
  store ptr %644, ptr %645, align 4, !tbaa !34
  %646 = icmp eq ptr %644, null
  br i1 %646, label %647, label %648

647:                                              ; preds = %643
  store i32 3, ptr %431, align 4
  br label %670

648:                                              ; preds = %643
  %649 = load i32, ptr %633, align 4, !tbaa !170
  %650 = shl i32 %649, 2
  %651 = tail call fastcc ptr @setup_temp_malloc(ptr noundef %0, i32 noundef %650)
  %652 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 11
  store ptr %651, ptr %652, align 4, !tbaa !36
  %653 = icmp eq ptr %651, null
  br i1 %653, label %654, label %655

654:                                              ; preds = %648
  store i32 3, ptr %430, align 4
  br label %670

655:                                              ; preds = %648
  %656 = load i32, ptr %633, align 4, !tbaa !170
  %657 = shl i32 %656, 2
  %658 = tail call fastcc ptr @setup_temp_malloc(ptr noundef %0, i32 noundef %657)
  %659 = icmp eq ptr %658, null
  br i1 %659, label %660, label %661

660:                                              ; preds = %655
  store i32 3, ptr %429, align 4
  br label %670

661:                                              ; preds = %655, %641
  %662 = phi ptr [ %658, %655 ], [ null, %641 ]
  %663 = load i32, ptr %498, align 4, !tbaa !27
  %664 = load i32, ptr %633, align 4, !tbaa !170
  %665 = shl i32 %664, 3
  %666 = add i32 %665, %663
  %667 = load i32, ptr %432, align 4, !tbaa !58
  %668 = icmp ugt i32 %666, %667
  br i1 %668, label %669, label %670

669:                                              ; preds = %661
  store i32 %666, ptr %432, align 4, !tbaa !58
  br label %670

670:                                              ; preds = %661, %669, %660, %654, %647
  %671 = phi ptr [ null, %660 ], [ null, %654 ], [ null, %647 ], [ %662, %669 ], [ %662, %661 ]
  %672 = phi i1 [ false, %660 ], [ false, %654 ], [ false, %647 ], [ true, %669 ], [ true, %661 ]
  br i1 %672, label %673, label %974

673:                                              ; preds = %670, %634
  %674 = phi ptr [ %671, %670 ], [ null, %634 ]
  %675 = load i32, ptr %498, align 4, !tbaa !27
  %676 = tail call fastcc i32 @compute_codewords(ptr noundef nonnull %468, ptr noundef %614, i32 noundef %675, ptr noundef %674)
  %677 = icmp eq i32 %676, 0
  br i1 %677, label %678, label %686

678:                                              ; preds = %673
  %679 = load i8, ptr %506, align 1, !tbaa !120
  %680 = icmp eq i8 %679, 0
  br i1 %680, label %685, label %681

681:                                              ; preds = %678
  %682 = load ptr, ptr %457, align 4, !tbaa !6
  %683 = icmp eq ptr %682, null
  br i1 %683, label %684, label %685

684:                                              ; preds = %681
  tail call void @free(ptr noundef %674)
  br label %685

685:                                              ; preds = %681, %684, %678
  store i32 20, ptr %458, align 4
  br label %974

686:                                              ; preds = %673
  %687 = load i32, ptr %633, align 4, !tbaa !170
  %688 = icmp eq i32 %687, 0
  br i1 %688, label %706, label %689

689:                                              ; preds = %686
  %690 = shl i32 %687, 2
  %691 = add i32 %690, 4
  %692 = tail call fastcc ptr @setup_malloc(ptr noundef %0, i32 noundef %691)
  %693 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 13
  store ptr %692, ptr %693, align 4, !tbaa !37
  %694 = icmp eq ptr %692, null
  br i1 %694, label %695, label %696

695:                                              ; preds = %689
  store i32 3, ptr %434, align 4
  br label %974

696:                                              ; preds = %689
  %697 = load i32, ptr %633, align 4, !tbaa !170
  %698 = shl i32 %697, 2
  %699 = add i32 %698, 4
  %700 = tail call fastcc ptr @setup_malloc(ptr noundef %0, i32 noundef %699)
  %701 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 14
  store ptr %700, ptr %701, align 4, !tbaa !38
  %702 = icmp eq ptr %700, null
  br i1 %702, label %703, label %704

703:                                              ; preds = %696
  store i32 3, ptr %433, align 4
  br label %974

704:                                              ; preds = %696
  %705 = getelementptr inbounds i32, ptr %700, i32 1
  store ptr %705, ptr %701, align 4, !tbaa !38
  store i32 -1, ptr %700, align 4, !tbaa !77
  tail call fastcc void @compute_sorted_huffman(ptr noundef nonnull %468, ptr noundef %614, ptr noundef %674)
  br label %706

706:                                              ; preds = %704, %686
  %707 = load i8, ptr %506, align 1, !tbaa !120
  %708 = icmp eq i8 %707, 0
  br i1 %708, label %744, label %709

709:                                              ; preds = %706
  %710 = load ptr, ptr %435, align 4, !tbaa !6
  %711 = icmp eq ptr %710, null
  br i1 %711, label %719, label %712

712:                                              ; preds = %709
  %713 = load i32, ptr %633, align 4, !tbaa !170
  %714 = shl i32 %713, 2
  %715 = add nsw i32 %714, 7
  %716 = and i32 %715, -8
  %717 = load i32, ptr %436, align 4, !tbaa !127
  %718 = add nsw i32 %716, %717
  store i32 %718, ptr %436, align 4, !tbaa !127
  br label %720

719:                                              ; preds = %709
  tail call void @free(ptr noundef %674)
  br label %720

720:                                              ; preds = %712, %719
  %721 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 11
  %722 = load ptr, ptr %435, align 4, !tbaa !6
  %723 = icmp eq ptr %722, null
  br i1 %723, label %731, label %724

724:                                              ; preds = %720
  %725 = load i32, ptr %633, align 4, !tbaa !170
  %726 = shl i32 %725, 2
  %727 = add nsw i32 %726, 7
  %728 = and i32 %727, -8
  %729 = load i32, ptr %437, align 4, !tbaa !127
  %730 = add nsw i32 %728, %729
  store i32 %730, ptr %437, align 4, !tbaa !127
  br label %733

731:                                              ; preds = %720
  %732 = load ptr, ptr %721, align 4, !tbaa !36
  tail call void @free(ptr noundef %732)
  br label %733

733:                                              ; preds = %724, %731
  %734 = load ptr, ptr %435, align 4, !tbaa !6
  %735 = icmp eq ptr %734, null
  br i1 %735, label %742, label %736

736:                                              ; preds = %733
  %737 = load i32, ptr %498, align 4, !tbaa !27
  %738 = add nsw i32 %737, 7
  %739 = and i32 %738, -8
  %740 = load i32, ptr %438, align 4, !tbaa !127
  %741 = add nsw i32 %739, %740
  store i32 %741, ptr %438, align 4, !tbaa !127
  br label %743

742:                                              ; preds = %733
  tail call void @free(ptr noundef %614)
  br label %743

743:                                              ; preds = %736, %742
  store ptr null, ptr %721, align 4, !tbaa !36
  br label %744

744:                                              ; preds = %743, %706
  tail call fastcc void @compute_accelerated_huffman(ptr noundef nonnull %468)
  %745 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 4)
  %746 = trunc i32 %745 to i8
  %747 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 6
  store i8 %746, ptr %747, align 1, !tbaa !171
  %748 = and i32 %745, 255
  %749 = icmp ugt i32 %748, 2
  br i1 %749, label %750, label %751

750:                                              ; preds = %744
  store i32 20, ptr %456, align 4
  br label %974

751:                                              ; preds = %744
  %752 = icmp eq i32 %748, 0
  br i1 %752, label %973, label %753

753:                                              ; preds = %751
  %754 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 32)
  %755 = tail call fastcc float @float32_unpack(i32 noundef %754)
  %756 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 3
  store float %755, ptr %756, align 4, !tbaa !172
  %757 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 32)
  %758 = tail call fastcc float @float32_unpack(i32 noundef %757)
  %759 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 4
  store float %758, ptr %759, align 4, !tbaa !173
  %760 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 4)
  %761 = trunc i32 %760 to i8
  %762 = add i8 %761, 1
  %763 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 5
  store i8 %762, ptr %763, align 4, !tbaa !174
  %764 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 1)
  %765 = trunc i32 %764 to i8
  %766 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 7
  store i8 %765, ptr %766, align 2, !tbaa !175
  %767 = load i8, ptr %747, align 1, !tbaa !171
  %768 = icmp eq i8 %767, 1
  %769 = load i32, ptr %498, align 4, !tbaa !27
  %770 = load i32, ptr %468, align 4, !tbaa !165
  br i1 %768, label %771, label %778

771:                                              ; preds = %753
  %772 = tail call fastcc i32 @lookup1_values(i32 noundef %769, i32 noundef %770)
  %773 = icmp slt i32 %772, 0
  br i1 %773, label %774, label %775

774:                                              ; preds = %771
  store i32 20, ptr %439, align 4
  br label %777

775:                                              ; preds = %771
  %776 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 9
  store i32 %772, ptr %776, align 4, !tbaa !176
  br label %777

777:                                              ; preds = %775, %774
  br i1 %773, label %970, label %781

778:                                              ; preds = %753
  %779 = mul nsw i32 %770, %769
  %780 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 9
  store i32 %779, ptr %780, align 4, !tbaa !176
  br label %781

781:                                              ; preds = %777, %778
  %782 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 9
  %783 = load i32, ptr %782, align 4, !tbaa !176
  %784 = icmp eq i32 %783, 0
  br i1 %784, label %785, label %786

785:                                              ; preds = %781
  store i32 20, ptr %455, align 4
  br label %970

786:                                              ; preds = %781
  %787 = shl i32 %783, 1
  %788 = tail call fastcc ptr @setup_temp_malloc(ptr noundef %0, i32 noundef %787)
  %789 = icmp eq ptr %788, null
  br i1 %789, label %793, label %790

790:                                              ; preds = %786
  %791 = load i32, ptr %782, align 4, !tbaa !176
  %792 = icmp sgt i32 %791, 0
  br i1 %792, label %798, label %820

793:                                              ; preds = %786
  store i32 3, ptr %454, align 4
  br label %970

794:                                              ; preds = %819
  %795 = add nuw nsw i32 %799, 1
  %796 = load i32, ptr %782, align 4, !tbaa !176
  %797 = icmp slt i32 %795, %796
  br i1 %797, label %798, label %820, !llvm.loop !177

798:                                              ; preds = %790, %794
  %799 = phi i32 [ %795, %794 ], [ 0, %790 ]
  %800 = load i8, ptr %763, align 4, !tbaa !174
  %801 = zext i8 %800 to i32
  %802 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef %801)
  %803 = icmp eq i32 %802, -1
  br i1 %803, label %804, label %816

804:                                              ; preds = %798
  %805 = load ptr, ptr %440, align 4, !tbaa !6
  %806 = icmp eq ptr %805, null
  br i1 %806, label %814, label %807

807:                                              ; preds = %804
  %808 = load i32, ptr %782, align 4, !tbaa !176
  %809 = shl i32 %808, 1
  %810 = add nsw i32 %809, 7
  %811 = and i32 %810, -8
  %812 = load i32, ptr %441, align 4, !tbaa !127
  %813 = add nsw i32 %811, %812
  store i32 %813, ptr %441, align 4, !tbaa !127
  br label %815

814:                                              ; preds = %804
  tail call void @free(ptr noundef %788)
  br label %815

815:                                              ; preds = %807, %814
  store i32 20, ptr %442, align 4
  br label %819

816:                                              ; preds = %798
  %817 = trunc i32 %802 to i16
  %818 = getelementptr inbounds i16, ptr %788, i32 %799
  store i16 %817, ptr %818, align 2, !tbaa !114
  br label %819

819:                                              ; preds = %816, %815
  br i1 %803, label %970, label %794

820:                                              ; preds = %794, %790
  %821 = phi i32 [ %791, %790 ], [ %796, %794 ]
  %822 = load i8, ptr %747, align 1, !tbaa !171
  %823 = icmp eq i8 %822, 1
  br i1 %823, label %824, label %921

824:                                              ; preds = %820
  %825 = load i8, ptr %506, align 1, !tbaa !120
  %826 = icmp eq i8 %825, 0
  br i1 %826, label %830, label %827

827:                                              ; preds = %824
  %828 = load i32, ptr %633, align 4, !tbaa !170
  %829 = icmp eq i32 %828, 0
  br i1 %829, label %919, label %832

830:                                              ; preds = %824
  %831 = load i32, ptr %498, align 4, !tbaa !27
  br label %832

832:                                              ; preds = %827, %830
  %833 = phi i32 [ %831, %830 ], [ %828, %827 ]
  %834 = shl i32 %833, 2
  %835 = load i32, ptr %468, align 4, !tbaa !165
  %836 = mul i32 %834, %835
  %837 = tail call fastcc ptr @setup_malloc(ptr noundef %0, i32 noundef %836)
  %838 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 10
  store ptr %837, ptr %838, align 4, !tbaa !35
  %839 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 10
  %840 = icmp eq ptr %837, null
  br i1 %840, label %841, label %853

841:                                              ; preds = %832
  %842 = load ptr, ptr %449, align 4, !tbaa !6
  %843 = icmp eq ptr %842, null
  br i1 %843, label %851, label %844

844:                                              ; preds = %841
  %845 = load i32, ptr %782, align 4, !tbaa !176
  %846 = shl i32 %845, 1
  %847 = add nsw i32 %846, 7
  %848 = and i32 %847, -8
  %849 = load i32, ptr %450, align 4, !tbaa !127
  %850 = add nsw i32 %848, %849
  store i32 %850, ptr %450, align 4, !tbaa !127
  br label %852

851:                                              ; preds = %841
  tail call void @free(ptr noundef %788)
  br label %852

852:                                              ; preds = %844, %851
  store i32 3, ptr %451, align 4
  br label %919

853:                                              ; preds = %832
  %854 = select i1 %826, ptr %498, ptr %633
  %855 = load i32, ptr %854, align 4, !tbaa !77
  %856 = icmp sgt i32 %855, 0
  br i1 %856, label %857, label %918

857:                                              ; preds = %853
  %858 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 14
  br label %862

859:                                              ; preds = %916
  %860 = add nuw nsw i32 %863, 1
  %861 = icmp eq i32 %860, %855
  br i1 %861, label %918, label %862, !llvm.loop !178

862:                                              ; preds = %857, %859
  %863 = phi i32 [ 0, %857 ], [ %860, %859 ]
  %864 = phi float [ 0.000000e+00, %857 ], [ %917, %859 ]
  br i1 %826, label %869, label %865

865:                                              ; preds = %862
  %866 = load ptr, ptr %858, align 4, !tbaa !38
  %867 = getelementptr inbounds i32, ptr %866, i32 %863
  %868 = load i32, ptr %867, align 4, !tbaa !77
  br label %869

869:                                              ; preds = %862, %865
  %870 = phi i32 [ %868, %865 ], [ %863, %862 ]
  br label %871

871:                                              ; preds = %913, %869
  %872 = phi i32 [ 1, %869 ], [ %914, %913 ]
  %873 = phi float [ %864, %869 ], [ %894, %913 ]
  %874 = phi i32 [ 0, %869 ], [ %895, %913 ]
  %875 = load i32, ptr %468, align 4, !tbaa !165
  %876 = icmp slt i32 %874, %875
  br i1 %876, label %877, label %916

877:                                              ; preds = %871
  %878 = udiv i32 %870, %872
  %879 = load i32, ptr %782, align 4, !tbaa !176
  %880 = urem i32 %878, %879
  %881 = getelementptr inbounds i16, ptr %788, i32 %880
  %882 = load i16, ptr %881, align 2, !tbaa !114
  %883 = uitofp i16 %882 to float
  %884 = load float, ptr %759, align 4, !tbaa !173
  %885 = load float, ptr %756, align 4, !tbaa !172
  %886 = tail call float @llvm.fmuladd.f32(float %883, float %884, float %885)
  %887 = fadd float %873, %886
  %888 = load ptr, ptr %839, align 4, !tbaa !35
  %889 = mul nsw i32 %875, %863
  %890 = add nsw i32 %889, %874
  %891 = getelementptr inbounds float, ptr %888, i32 %890
  store float %887, ptr %891, align 4, !tbaa !136
  %892 = load i8, ptr %766, align 2, !tbaa !175
  %893 = icmp eq i8 %892, 0
  %894 = select i1 %893, float %873, float %887
  %895 = add nuw nsw i32 %874, 1
  %896 = icmp slt i32 %895, %875
  br i1 %896, label %897, label %913

897:                                              ; preds = %877
  %898 = tail call { i32, i1 } @llvm.umul.with.overflow.i32(i32 %879, i32 %872)
  %899 = extractvalue { i32, i1 } %898, 1
  br i1 %899, label %900, label %911

900:                                              ; preds = %897
  %901 = load ptr, ptr %446, align 4, !tbaa !6
  %902 = icmp eq ptr %901, null
  br i1 %902, label %909, label %903

903:                                              ; preds = %900
  %904 = shl i32 %879, 1
  %905 = add nsw i32 %904, 7
  %906 = and i32 %905, -8
  %907 = load i32, ptr %447, align 4, !tbaa !127
  %908 = add nsw i32 %907, %906
  store i32 %908, ptr %447, align 4, !tbaa !127
  br label %910

909:                                              ; preds = %900
  tail call void @free(ptr noundef %788)
  br label %910

910:                                              ; preds = %903, %909
  store i32 20, ptr %448, align 4
  br label %913

911:                                              ; preds = %897
  %912 = mul i32 %879, %872
  br label %913

913:                                              ; preds = %877, %911, %910
  %914 = phi i32 [ %872, %910 ], [ %912, %911 ], [ %872, %877 ]
  %915 = phi i1 [ false, %910 ], [ true, %911 ], [ true, %877 ]
  br i1 %915, label %871, label %916, !llvm.loop !179

916:                                              ; preds = %871, %913
  %917 = phi float [ %894, %913 ], [ %873, %871 ]
  br i1 %876, label %919, label %859

918:                                              ; preds = %859, %853
  store i8 2, ptr %747, align 1, !tbaa !171
  br label %919

919:                                              ; preds = %916, %827, %918, %852
  %920 = phi i32 [ 1, %852 ], [ 0, %918 ], [ 33, %827 ], [ 1, %916 ]
  switch i32 %920, label %970 [
    i32 0, label %959
    i32 33, label %959
  ]

921:                                              ; preds = %820
  %922 = shl i32 %821, 2
  %923 = tail call fastcc ptr @setup_malloc(ptr noundef %0, i32 noundef %922)
  %924 = getelementptr inbounds %struct.Codebook, ptr %467, i32 %466, i32 10
  store ptr %923, ptr %924, align 4, !tbaa !35
  %925 = icmp eq ptr %923, null
  br i1 %925, label %932, label %926

926:                                              ; preds = %921
  %927 = load i32, ptr %782, align 4, !tbaa !176
  %928 = icmp sgt i32 %927, 0
  br i1 %928, label %929, label %958

929:                                              ; preds = %926
  %930 = load i8, ptr %766, align 2, !tbaa !175
  %931 = icmp eq i8 %930, 0
  br label %944

932:                                              ; preds = %921
  %933 = load ptr, ptr %443, align 4, !tbaa !6
  %934 = icmp eq ptr %933, null
  br i1 %934, label %942, label %935

935:                                              ; preds = %932
  %936 = load i32, ptr %782, align 4, !tbaa !176
  %937 = shl i32 %936, 1
  %938 = add nsw i32 %937, 7
  %939 = and i32 %938, -8
  %940 = load i32, ptr %444, align 4, !tbaa !127
  %941 = add nsw i32 %939, %940
  store i32 %941, ptr %444, align 4, !tbaa !127
  br label %943

942:                                              ; preds = %932
  tail call void @free(ptr noundef %788)
  br label %943

943:                                              ; preds = %935, %942
  store i32 3, ptr %445, align 4
  br label %958

944:                                              ; preds = %929, %944
  %945 = phi i32 [ 0, %929 ], [ %956, %944 ]
  %946 = phi float [ 0.000000e+00, %929 ], [ %955, %944 ]
  %947 = getelementptr inbounds i16, ptr %788, i32 %945
  %948 = load i16, ptr %947, align 2, !tbaa !114
  %949 = uitofp i16 %948 to float
  %950 = load float, ptr %759, align 4, !tbaa !173
  %951 = load float, ptr %756, align 4, !tbaa !172
  %952 = tail call float @llvm.fmuladd.f32(float %949, float %950, float %951)
  %953 = fadd float %946, %952
  %954 = getelementptr inbounds float, ptr %923, i32 %945
  store float %953, ptr %954, align 4, !tbaa !136
  %955 = select i1 %931, float %946, float %953
  %956 = add nuw nsw i32 %945, 1
  %957 = icmp eq i32 %956, %927
  br i1 %957, label %958, label %944, !llvm.loop !180

958:                                              ; preds = %944, %926, %943
  br i1 %925, label %970, label %959

959:                                              ; preds = %919, %958, %919
  %960 = load ptr, ptr %452, align 4, !tbaa !6
  %961 = icmp eq ptr %960, null
  br i1 %961, label %969, label %962

962:                                              ; preds = %959
  %963 = load i32, ptr %782, align 4, !tbaa !176
  %964 = shl i32 %963, 1
  %965 = add nsw i32 %964, 7
  %966 = and i32 %965, -8
  %967 = load i32, ptr %453, align 4, !tbaa !127
  %968 = add nsw i32 %966, %967
  store i32 %968, ptr %453, align 4, !tbaa !127
  br label %970

969:                                              ; preds = %959
  tail call void @free(ptr noundef %788)
  br label %970

970:                                              ; preds = %819, %969, %962, %777, %958, %919, %793, %785
  %971 = phi i32 [ 1, %785 ], [ 1, %793 ], [ %920, %919 ], [ 1, %958 ], [ 1, %777 ], [ 0, %962 ], [ 0, %969 ], [ 1, %819 ]
  %972 = icmp eq i32 %971, 0
  br i1 %972, label %973, label %974

973:                                              ; preds = %970, %751
  br label %974

974:                                              ; preds = %552, %580, %670, %970, %973, %750, %703, %695, %685, %640, %599, %524, %512, %482, %477, %472
  %975 = phi i32 [ 1, %472 ], [ 1, %477 ], [ 1, %482 ], [ 1, %512 ], [ 1, %599 ], [ 1, %695 ], [ 1, %703 ], [ 1, %750 ], [ 0, %973 ], [ %971, %970 ], [ 1, %685 ], [ 1, %670 ], [ 1, %640 ], [ 1, %524 ], [ 1, %580 ], [ 1, %552 ]
  %976 = icmp eq i32 %975, 0
  br i1 %976, label %461, label %1736

977:                                              ; preds = %461, %412
  %978 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 6)
  %979 = add i32 %978, 1
  %980 = and i32 %979, 255
  %981 = icmp eq i32 %980, 0
  br i1 %981, label %991, label %985

982:                                              ; preds = %985
  %983 = add nuw nsw i32 %986, 1
  %984 = icmp eq i32 %983, %980
  br i1 %984, label %991, label %985, !llvm.loop !181

985:                                              ; preds = %977, %982
  %986 = phi i32 [ %983, %982 ], [ 0, %977 ]
  %987 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 16)
  %988 = icmp eq i32 %987, 0
  br i1 %988, label %982, label %989

989:                                              ; preds = %985
  %990 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 20, ptr %990, align 4
  br label %1736

991:                                              ; preds = %982, %977
  %992 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 6)
  %993 = add i32 %992, 1
  %994 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 26
  store i32 %993, ptr %994, align 4, !tbaa !182
  %995 = mul i32 %993, 1596
  %996 = tail call fastcc ptr @setup_malloc(ptr noundef %0, i32 noundef %995)
  %997 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 28
  store ptr %996, ptr %997, align 4, !tbaa !40
  %998 = icmp eq ptr %996, null
  br i1 %998, label %1006, label %999

999:                                              ; preds = %991
  %1000 = load i32, ptr %994, align 4, !tbaa !182
  %1001 = icmp sgt i32 %1000, 0
  br i1 %1001, label %1002, label %1236

1002:                                             ; preds = %999
  %1003 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %1004 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %1005 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  br label %1008

1006:                                             ; preds = %991
  %1007 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 3, ptr %1007, align 4
  br label %1736

1008:                                             ; preds = %1002, %1232
  %1009 = phi i32 [ 0, %1002 ], [ %1233, %1232 ]
  %1010 = phi i32 [ 0, %1002 ], [ %1231, %1232 ]
  %1011 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 16)
  %1012 = trunc i32 %1011 to i16
  %1013 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 27, i32 %1009
  store i16 %1012, ptr %1013, align 2, !tbaa !114
  %1014 = and i32 %1011, 65535
  %1015 = icmp ugt i32 %1014, 1
  br i1 %1015, label %1016, label %1018

1016:                                             ; preds = %1008
  %1017 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 20, ptr %1017, align 4
  br label %1736

1018:                                             ; preds = %1008
  %1019 = icmp eq i32 %1014, 0
  br i1 %1019, label %1020, label %1055

1020:                                             ; preds = %1018
  %1021 = load ptr, ptr %997, align 4, !tbaa !40
  %1022 = getelementptr inbounds %union.Floor, ptr %1021, i32 %1009
  %1023 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 8)
  %1024 = trunc i32 %1023 to i8
  store i8 %1024, ptr %1022, align 2, !tbaa !183
  %1025 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 16)
  %1026 = trunc i32 %1025 to i16
  %1027 = getelementptr inbounds %struct.Floor0, ptr %1022, i32 0, i32 1
  store i16 %1026, ptr %1027, align 2, !tbaa !185
  %1028 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 16)
  %1029 = trunc i32 %1028 to i16
  %1030 = getelementptr inbounds %struct.Floor0, ptr %1022, i32 0, i32 2
  store i16 %1029, ptr %1030, align 2, !tbaa !186
  %1031 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 6)
  %1032 = trunc i32 %1031 to i8
  %1033 = getelementptr inbounds %struct.Floor0, ptr %1022, i32 0, i32 3
  store i8 %1032, ptr %1033, align 2, !tbaa !187
  %1034 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 8)
  %1035 = trunc i32 %1034 to i8
  %1036 = getelementptr inbounds %struct.Floor0, ptr %1022, i32 0, i32 4
  store i8 %1035, ptr %1036, align 1, !tbaa !188
  %1037 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 4)
  %1038 = trunc i32 %1037 to i8
  %1039 = add i8 %1038, 1
  %1040 = getelementptr inbounds %struct.Floor0, ptr %1022, i32 0, i32 5
  store i8 %1039, ptr %1040, align 2, !tbaa !189
  %1041 = icmp eq i8 %1039, 0
  br i1 %1041, label %1053, label %1042

1042:                                             ; preds = %1020
  %1043 = getelementptr inbounds %struct.Floor0, ptr %1022, i32 0, i32 6
  br label %1044

1044:                                             ; preds = %1042, %1044
  %1045 = phi i32 [ 0, %1042 ], [ %1049, %1044 ]
  %1046 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 8)
  %1047 = trunc i32 %1046 to i8
  %1048 = getelementptr inbounds [16 x i8], ptr %1043, i32 0, i32 %1045
  store i8 %1047, ptr %1048, align 1, !tbaa !81
  %1049 = add nuw nsw i32 %1045, 1
  %1050 = load i8, ptr %1040, align 2, !tbaa !189
  %1051 = zext i8 %1050 to i32
  %1052 = icmp ult i32 %1049, %1051
  br i1 %1052, label %1044, label %1053, !llvm.loop !190

1053:                                             ; preds = %1044, %1020
  %1054 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 4, ptr %1054, align 4
  br label %1736

1055:                                             ; preds = %1018
  call void @llvm.lifetime.start.p0(i64 1000, ptr nonnull %3) #23
  %1056 = load ptr, ptr %997, align 4, !tbaa !40
  %1057 = getelementptr inbounds %union.Floor, ptr %1056, i32 %1009
  %1058 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 5)
  %1059 = trunc i32 %1058 to i8
  store i8 %1059, ptr %1057, align 4, !tbaa !117
  %1060 = and i32 %1058, 255
  %1061 = icmp eq i32 %1060, 0
  br i1 %1061, label %1064, label %1062

1062:                                             ; preds = %1055
  %1063 = getelementptr inbounds %struct.Floor1, ptr %1057, i32 0, i32 1
  br label %1072

1064:                                             ; preds = %1072, %1055
  %1065 = phi i32 [ -1, %1055 ], [ %1079, %1072 ]
  %1066 = icmp slt i32 %1065, 0
  br i1 %1066, label %1124, label %1067

1067:                                             ; preds = %1064
  %1068 = getelementptr inbounds %struct.Floor1, ptr %1057, i32 0, i32 2
  %1069 = getelementptr inbounds %struct.Floor1, ptr %1057, i32 0, i32 3
  %1070 = getelementptr inbounds %struct.Floor1, ptr %1057, i32 0, i32 4
  %1071 = getelementptr inbounds %struct.Floor1, ptr %1057, i32 0, i32 5
  br label %1084

1072:                                             ; preds = %1062, %1072
  %1073 = phi i32 [ 0, %1062 ], [ %1080, %1072 ]
  %1074 = phi i32 [ -1, %1062 ], [ %1079, %1072 ]
  %1075 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 4)
  %1076 = trunc i32 %1075 to i8
  %1077 = getelementptr inbounds [32 x i8], ptr %1063, i32 0, i32 %1073
  store i8 %1076, ptr %1077, align 1, !tbaa !81
  %1078 = and i32 %1075, 255
  %1079 = call i32 @llvm.smax.i32(i32 %1078, i32 %1074)
  %1080 = add nuw nsw i32 %1073, 1
  %1081 = load i8, ptr %1057, align 4, !tbaa !117
  %1082 = zext i8 %1081 to i32
  %1083 = icmp ult i32 %1080, %1082
  br i1 %1083, label %1072, label %1064, !llvm.loop !191

1084:                                             ; preds = %1067, %1121
  %1085 = phi i32 [ 0, %1067 ], [ %1122, %1121 ]
  %1086 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 3)
  %1087 = trunc i32 %1086 to i8
  %1088 = add i8 %1087, 1
  %1089 = getelementptr inbounds [16 x i8], ptr %1068, i32 0, i32 %1085
  store i8 %1088, ptr %1089, align 1, !tbaa !81
  %1090 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 2)
  %1091 = trunc i32 %1090 to i8
  %1092 = getelementptr inbounds [16 x i8], ptr %1069, i32 0, i32 %1085
  store i8 %1091, ptr %1092, align 1, !tbaa !81
  %1093 = icmp eq i8 %1091, 0
  br i1 %1093, label %1102, label %1094

1094:                                             ; preds = %1084
  %1095 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 8)
  %1096 = trunc i32 %1095 to i8
  %1097 = getelementptr inbounds [16 x i8], ptr %1070, i32 0, i32 %1085
  store i8 %1096, ptr %1097, align 1, !tbaa !81
  %1098 = and i32 %1095, 255
  %1099 = load i32, ptr %405, align 4, !tbaa !33
  %1100 = icmp slt i32 %1098, %1099
  br i1 %1100, label %1102, label %1101

1101:                                             ; preds = %1094
  store i32 20, ptr %1003, align 4
  br label %1229

1102:                                             ; preds = %1094, %1084
  %1103 = load i8, ptr %1092, align 1, !tbaa !81
  %1104 = icmp eq i8 %1103, 31
  br i1 %1104, label %1121, label %1111

1105:                                             ; preds = %1111
  %1106 = add nuw nsw i32 %1112, 1
  %1107 = load i8, ptr %1092, align 1, !tbaa !81
  %1108 = zext i8 %1107 to i32
  %1109 = shl i32 1, %1108
  %1110 = icmp slt i32 %1106, %1109
  br i1 %1110, label %1111, label %1121, !llvm.loop !192

1111:                                             ; preds = %1102, %1105
  %1112 = phi i32 [ %1106, %1105 ], [ 0, %1102 ]
  %1113 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 8)
  %1114 = trunc i32 %1113 to i16
  %1115 = add i16 %1114, -1
  %1116 = getelementptr inbounds [16 x [8 x i16]], ptr %1071, i32 0, i32 %1085, i32 %1112
  store i16 %1115, ptr %1116, align 2, !tbaa !114
  %1117 = sext i16 %1115 to i32
  %1118 = load i32, ptr %405, align 4, !tbaa !33
  %1119 = icmp sgt i32 %1118, %1117
  br i1 %1119, label %1105, label %1120

1120:                                             ; preds = %1111
  store i32 20, ptr %1004, align 4
  br label %1229

1121:                                             ; preds = %1105, %1102
  %1122 = add nuw i32 %1085, 1
  %1123 = icmp eq i32 %1085, %1065
  br i1 %1123, label %1124, label %1084, !llvm.loop !193

1124:                                             ; preds = %1121, %1064
  %1125 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 2)
  %1126 = trunc i32 %1125 to i8
  %1127 = add i8 %1126, 1
  %1128 = getelementptr inbounds %struct.Floor1, ptr %1057, i32 0, i32 9
  store i8 %1127, ptr %1128, align 4, !tbaa !115
  %1129 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 4)
  %1130 = trunc i32 %1129 to i8
  %1131 = getelementptr inbounds %struct.Floor1, ptr %1057, i32 0, i32 10
  store i8 %1130, ptr %1131, align 1, !tbaa !194
  %1132 = getelementptr inbounds %struct.Floor1, ptr %1057, i32 0, i32 6
  store i16 0, ptr %1132, align 2, !tbaa !114
  %1133 = and i32 %1129, 255
  %1134 = shl i32 1, %1133
  %1135 = trunc i32 %1134 to i16
  %1136 = getelementptr inbounds [250 x i16], ptr %1132, i32 0, i32 1
  store i16 %1135, ptr %1136, align 2, !tbaa !114
  %1137 = getelementptr inbounds %struct.Floor1, ptr %1057, i32 0, i32 11
  store i32 2, ptr %1137, align 4, !tbaa !123
  %1138 = load i8, ptr %1057, align 4, !tbaa !117
  %1139 = icmp eq i8 %1138, 0
  br i1 %1139, label %1143, label %1140

1140:                                             ; preds = %1124
  %1141 = getelementptr inbounds %struct.Floor1, ptr %1057, i32 0, i32 1
  %1142 = getelementptr inbounds %struct.Floor1, ptr %1057, i32 0, i32 2
  br label %1146

1143:                                             ; preds = %1167, %1124
  %1144 = load i32, ptr %1137, align 4, !tbaa !123
  %1145 = icmp sgt i32 %1144, 0
  br i1 %1145, label %1172, label %1181

1146:                                             ; preds = %1140, %1167
  %1147 = phi i32 [ 0, %1140 ], [ %1168, %1167 ]
  %1148 = getelementptr inbounds [32 x i8], ptr %1141, i32 0, i32 %1147
  %1149 = load i8, ptr %1148, align 1, !tbaa !81
  %1150 = zext i8 %1149 to i32
  %1151 = getelementptr inbounds [16 x i8], ptr %1142, i32 0, i32 %1150
  %1152 = load i8, ptr %1151, align 1, !tbaa !81
  %1153 = icmp eq i8 %1152, 0
  br i1 %1153, label %1167, label %1154

1154:                                             ; preds = %1146, %1154
  %1155 = phi i32 [ %1163, %1154 ], [ 0, %1146 ]
  %1156 = load i8, ptr %1131, align 1, !tbaa !194
  %1157 = zext i8 %1156 to i32
  %1158 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef %1157)
  %1159 = trunc i32 %1158 to i16
  %1160 = load i32, ptr %1137, align 4, !tbaa !123
  %1161 = getelementptr inbounds [250 x i16], ptr %1132, i32 0, i32 %1160
  store i16 %1159, ptr %1161, align 2, !tbaa !114
  %1162 = add nsw i32 %1160, 1
  store i32 %1162, ptr %1137, align 4, !tbaa !123
  %1163 = add nuw nsw i32 %1155, 1
  %1164 = load i8, ptr %1151, align 1, !tbaa !81
  %1165 = zext i8 %1164 to i32
  %1166 = icmp ult i32 %1163, %1165
  br i1 %1166, label %1154, label %1167, !llvm.loop !195

1167:                                             ; preds = %1154, %1146
  %1168 = add nuw nsw i32 %1147, 1
  %1169 = load i8, ptr %1057, align 4, !tbaa !117
  %1170 = zext i8 %1169 to i32
  %1171 = icmp ult i32 %1168, %1170
  br i1 %1171, label %1146, label %1143, !llvm.loop !196

1172:                                             ; preds = %1143, %1172
  %1173 = phi i32 [ %1179, %1172 ], [ 0, %1143 ]
  %1174 = getelementptr inbounds [250 x i16], ptr %1132, i32 0, i32 %1173
  %1175 = load i16, ptr %1174, align 2, !tbaa !114
  %1176 = getelementptr inbounds [250 x %struct.stbv__floor_ordering], ptr %3, i32 0, i32 %1173
  store i16 %1175, ptr %1176, align 2, !tbaa !197
  %1177 = trunc i32 %1173 to i16
  %1178 = getelementptr inbounds [250 x %struct.stbv__floor_ordering], ptr %3, i32 0, i32 %1173, i32 1
  store i16 %1177, ptr %1178, align 2, !tbaa !199
  %1179 = add nuw nsw i32 %1173, 1
  %1180 = icmp eq i32 %1179, %1144
  br i1 %1180, label %1181, label %1172, !llvm.loop !200

1181:                                             ; preds = %1172, %1143
  call void @qsort(ptr noundef nonnull %3, i32 noundef %1144, i32 noundef 4, ptr noundef nonnull @point_compare) #23
  %1182 = load i32, ptr %1137, align 4, !tbaa !123
  %1183 = call i32 @llvm.smax.i32(i32 %1182, i32 1)
  %1184 = add nsw i32 %1183, -1
  br label %1185

1185:                                             ; preds = %1193, %1181
  %1186 = phi i32 [ 0, %1181 ], [ %1196, %1193 ]
  %1187 = icmp eq i32 %1186, %1184
  br i1 %1187, label %1188, label %1193

1188:                                             ; preds = %1185
  %1189 = load i32, ptr %1137, align 4, !tbaa !123
  %1190 = icmp sgt i32 %1189, 0
  br i1 %1190, label %1191, label %1201

1191:                                             ; preds = %1188
  %1192 = getelementptr inbounds %struct.Floor1, ptr %1057, i32 0, i32 7
  br label %1206

1193:                                             ; preds = %1185
  %1194 = getelementptr inbounds [250 x %struct.stbv__floor_ordering], ptr %3, i32 0, i32 %1186
  %1195 = load i16, ptr %1194, align 2, !tbaa !197
  %1196 = add nuw nsw i32 %1186, 1
  %1197 = getelementptr inbounds [250 x %struct.stbv__floor_ordering], ptr %3, i32 0, i32 %1196
  %1198 = load i16, ptr %1197, align 2, !tbaa !197
  %1199 = icmp eq i16 %1195, %1198
  br i1 %1199, label %1200, label %1185, !llvm.loop !201

1200:                                             ; preds = %1193
  store i32 20, ptr %1005, align 4
  br label %1229

1201:                                             ; preds = %1206, %1188
  %1202 = load i32, ptr %1137, align 4, !tbaa !123
  %1203 = icmp sgt i32 %1202, 2
  br i1 %1203, label %1204, label %1226

1204:                                             ; preds = %1201
  %1205 = getelementptr inbounds %struct.Floor1, ptr %1057, i32 0, i32 8
  br label %1215

1206:                                             ; preds = %1191, %1206
  %1207 = phi i32 [ 0, %1191 ], [ %1212, %1206 ]
  %1208 = getelementptr inbounds [250 x %struct.stbv__floor_ordering], ptr %3, i32 0, i32 %1207, i32 1
  %1209 = load i16, ptr %1208, align 2, !tbaa !199
  %1210 = trunc i16 %1209 to i8
  %1211 = getelementptr inbounds [250 x i8], ptr %1192, i32 0, i32 %1207
  store i8 %1210, ptr %1211, align 1, !tbaa !81
  %1212 = add nuw nsw i32 %1207, 1
  %1213 = load i32, ptr %1137, align 4, !tbaa !123
  %1214 = icmp slt i32 %1212, %1213
  br i1 %1214, label %1206, label %1201, !llvm.loop !202

1215:                                             ; preds = %1204, %1215
  %1216 = phi i32 [ 2, %1204 ], [ %1223, %1215 ]
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %4) #23
  store i32 0, ptr %4, align 4, !tbaa !77
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %5) #23
  store i32 0, ptr %5, align 4, !tbaa !77
  call fastcc void @neighbors(ptr noundef nonnull %1132, i32 noundef %1216, ptr noundef nonnull %4, ptr noundef nonnull %5)
  %1217 = load i32, ptr %4, align 4, !tbaa !77
  %1218 = trunc i32 %1217 to i8
  %1219 = getelementptr inbounds [250 x [2 x i8]], ptr %1205, i32 0, i32 %1216
  store i8 %1218, ptr %1219, align 2, !tbaa !81
  %1220 = load i32, ptr %5, align 4, !tbaa !77
  %1221 = trunc i32 %1220 to i8
  %1222 = getelementptr inbounds [250 x [2 x i8]], ptr %1205, i32 0, i32 %1216, i32 1
  store i8 %1221, ptr %1222, align 1, !tbaa !81
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %5) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %4) #23
  %1223 = add nuw nsw i32 %1216, 1
  %1224 = load i32, ptr %1137, align 4, !tbaa !123
  %1225 = icmp slt i32 %1223, %1224
  br i1 %1225, label %1215, label %1226, !llvm.loop !203

1226:                                             ; preds = %1215, %1201
  %1227 = phi i32 [ %1202, %1201 ], [ %1224, %1215 ]
  %1228 = call i32 @llvm.smax.i32(i32 %1227, i32 %1010)
  br label %1229

1229:                                             ; preds = %1226, %1200, %1120, %1101
  %1230 = phi i1 [ true, %1226 ], [ false, %1200 ], [ false, %1120 ], [ false, %1101 ]
  %1231 = phi i32 [ %1228, %1226 ], [ %1010, %1200 ], [ %1010, %1120 ], [ %1010, %1101 ]
  call void @llvm.lifetime.end.p0(i64 1000, ptr nonnull %3) #23
  br i1 %1230, label %1232, label %1736

1232:                                             ; preds = %1229
  %1233 = add nuw nsw i32 %1009, 1
  %1234 = load i32, ptr %994, align 4, !tbaa !182
  %1235 = icmp slt i32 %1233, %1234
  br i1 %1235, label %1008, label %1236, !llvm.loop !204

1236:                                             ; preds = %1232, %999
  %1237 = phi i32 [ 0, %999 ], [ %1231, %1232 ]
  %1238 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 6)
  %1239 = add i32 %1238, 1
  %1240 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 29
  store i32 %1239, ptr %1240, align 4, !tbaa !22
  %1241 = mul i32 %1239, 24
  %1242 = call fastcc ptr @setup_malloc(ptr noundef %0, i32 noundef %1241)
  %1243 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 31
  store ptr %1242, ptr %1243, align 4, !tbaa !21
  %1244 = icmp eq ptr %1242, null
  br i1 %1244, label %1245, label %1247

1245:                                             ; preds = %1236
  %1246 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 3, ptr %1246, align 4
  br label %1736

1247:                                             ; preds = %1236
  %1248 = load i32, ptr %1240, align 4, !tbaa !22
  %1249 = mul i32 %1248, 24
  call void @llvm.memset.p0.i32(ptr nonnull align 4 %1242, i8 0, i32 %1249, i1 false)
  %1250 = load i32, ptr %1240, align 4, !tbaa !22
  %1251 = icmp sgt i32 %1250, 0
  br i1 %1251, label %1252, label %1411

1252:                                             ; preds = %1247
  %1253 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  br label %1254

1254:                                             ; preds = %1252, %1407
  %1255 = phi i32 [ 0, %1252 ], [ %1408, %1407 ]
  call void @llvm.lifetime.start.p0(i64 64, ptr nonnull %6) #23
  %1256 = load ptr, ptr %1243, align 4, !tbaa !21
  %1257 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 16)
  %1258 = trunc i32 %1257 to i16
  %1259 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 30, i32 %1255
  store i16 %1258, ptr %1259, align 2, !tbaa !114
  %1260 = and i32 %1257, 65535
  %1261 = icmp ugt i32 %1260, 2
  br i1 %1261, label %1732, label %1262

1262:                                             ; preds = %1254
  %1263 = getelementptr inbounds %struct.Residue, ptr %1256, i32 %1255
  %1264 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 24)
  store i32 %1264, ptr %1263, align 4, !tbaa !205
  %1265 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 24)
  %1266 = getelementptr inbounds %struct.Residue, ptr %1256, i32 %1255, i32 1
  store i32 %1265, ptr %1266, align 4, !tbaa !206
  %1267 = load i32, ptr %1263, align 4, !tbaa !205
  %1268 = icmp ult i32 %1265, %1267
  br i1 %1268, label %1732, label %1269

1269:                                             ; preds = %1262
  %1270 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 24)
  %1271 = add i32 %1270, 1
  %1272 = getelementptr inbounds %struct.Residue, ptr %1256, i32 %1255, i32 2
  store i32 %1271, ptr %1272, align 4, !tbaa !207
  %1273 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 6)
  %1274 = trunc i32 %1273 to i8
  %1275 = add i8 %1274, 1
  %1276 = getelementptr inbounds %struct.Residue, ptr %1256, i32 %1255, i32 3
  store i8 %1275, ptr %1276, align 4, !tbaa !208
  %1277 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 8)
  %1278 = trunc i32 %1277 to i8
  %1279 = getelementptr inbounds %struct.Residue, ptr %1256, i32 %1255, i32 4
  store i8 %1278, ptr %1279, align 1, !tbaa !26
  %1280 = and i32 %1277, 255
  %1281 = load i32, ptr %405, align 4, !tbaa !33
  %1282 = icmp slt i32 %1280, %1281
  br i1 %1282, label %1283, label %1732

1283:                                             ; preds = %1269
  %1284 = load i8, ptr %1276, align 4, !tbaa !208
  %1285 = icmp eq i8 %1284, 0
  br i1 %1285, label %1303, label %1286

1286:                                             ; preds = %1283, %1293
  %1287 = phi i32 [ %1299, %1293 ], [ 0, %1283 ]
  %1288 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 3)
  %1289 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 1)
  %1290 = icmp eq i32 %1289, 0
  br i1 %1290, label %1293, label %1291

1291:                                             ; preds = %1286
  %1292 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 5)
  br label %1293

1293:                                             ; preds = %1291, %1286
  %1294 = phi i32 [ %1292, %1291 ], [ 0, %1286 ]
  %1295 = shl i32 %1294, 3
  %1296 = add i32 %1295, %1288
  %1297 = trunc i32 %1296 to i8
  %1298 = getelementptr inbounds [64 x i8], ptr %6, i32 0, i32 %1287
  store i8 %1297, ptr %1298, align 1, !tbaa !81
  %1299 = add nuw nsw i32 %1287, 1
  %1300 = load i8, ptr %1276, align 4, !tbaa !208
  %1301 = zext i8 %1300 to i32
  %1302 = icmp ult i32 %1299, %1301
  br i1 %1302, label %1286, label %1303, !llvm.loop !209

1303:                                             ; preds = %1293, %1283
  %1304 = phi i8 [ %1284, %1283 ], [ %1300, %1293 ]
  %1305 = zext i8 %1304 to i32
  %1306 = shl nuw nsw i32 %1305, 4
  %1307 = call fastcc ptr @setup_malloc(ptr noundef %0, i32 noundef %1306)
  %1308 = getelementptr inbounds %struct.Residue, ptr %1256, i32 %1255, i32 6
  store ptr %1307, ptr %1308, align 4, !tbaa !31
  %1309 = icmp eq ptr %1307, null
  br i1 %1309, label %1732, label %1310

1310:                                             ; preds = %1303
  %1311 = load i8, ptr %1276, align 4, !tbaa !208
  %1312 = icmp eq i8 %1311, 0
  br i1 %1312, label %1343, label %1313

1313:                                             ; preds = %1310, %1338
  %1314 = phi i32 [ %1339, %1338 ], [ 0, %1310 ]
  %1315 = getelementptr inbounds [64 x i8], ptr %6, i32 0, i32 %1314
  %1316 = load i8, ptr %1315, align 1, !tbaa !81
  %1317 = zext i8 %1316 to i32
  br label %1318

1318:                                             ; preds = %1313, %1335
  %1319 = phi i32 [ 0, %1313 ], [ %1336, %1335 ]
  %1320 = shl i32 1, %1319
  %1321 = and i32 %1320, %1317
  %1322 = icmp eq i32 %1321, 0
  br i1 %1322, label %1332, label %1323

1323:                                             ; preds = %1318
  %1324 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 8)
  %1325 = trunc i32 %1324 to i16
  %1326 = load ptr, ptr %1308, align 4, !tbaa !31
  %1327 = getelementptr inbounds [8 x i16], ptr %1326, i32 %1314, i32 %1319
  store i16 %1325, ptr %1327, align 2, !tbaa !114
  %1328 = shl i32 %1324, 16
  %1329 = ashr exact i32 %1328, 16
  %1330 = load i32, ptr %405, align 4, !tbaa !33
  %1331 = icmp slt i32 %1329, %1330
  br i1 %1331, label %1335, label %1732

1332:                                             ; preds = %1318
  %1333 = load ptr, ptr %1308, align 4, !tbaa !31
  %1334 = getelementptr inbounds [8 x i16], ptr %1333, i32 %1314, i32 %1319
  store i16 -1, ptr %1334, align 2, !tbaa !114
  br label %1335

1335:                                             ; preds = %1332, %1323
  %1336 = add nuw nsw i32 %1319, 1
  %1337 = icmp eq i32 %1336, 8
  br i1 %1337, label %1338, label %1318, !llvm.loop !210

1338:                                             ; preds = %1335
  %1339 = add nuw nsw i32 %1314, 1
  %1340 = load i8, ptr %1276, align 4, !tbaa !208
  %1341 = zext i8 %1340 to i32
  %1342 = icmp ult i32 %1339, %1341
  br i1 %1342, label %1313, label %1343, !llvm.loop !211

1343:                                             ; preds = %1338, %1310
  %1344 = load ptr, ptr %408, align 4, !tbaa !25
  %1345 = load i8, ptr %1279, align 1, !tbaa !26
  %1346 = zext i8 %1345 to i32
  %1347 = getelementptr inbounds %struct.Codebook, ptr %1344, i32 %1346, i32 1
  %1348 = load i32, ptr %1347, align 4, !tbaa !27
  %1349 = shl i32 %1348, 2
  %1350 = call fastcc ptr @setup_malloc(ptr noundef %0, i32 noundef %1349)
  %1351 = getelementptr inbounds %struct.Residue, ptr %1256, i32 %1255, i32 5
  store ptr %1350, ptr %1351, align 4, !tbaa !23
  %1352 = icmp eq ptr %1350, null
  br i1 %1352, label %1732, label %1353

1353:                                             ; preds = %1343
  %1354 = load ptr, ptr %408, align 4, !tbaa !25
  %1355 = load i8, ptr %1279, align 1, !tbaa !26
  %1356 = zext i8 %1355 to i32
  %1357 = getelementptr inbounds %struct.Codebook, ptr %1354, i32 %1356, i32 1
  %1358 = load i32, ptr %1357, align 4, !tbaa !27
  %1359 = shl i32 %1358, 2
  call void @llvm.memset.p0.i32(ptr nonnull align 4 %1350, i8 0, i32 %1359, i1 false)
  %1360 = load ptr, ptr %408, align 4, !tbaa !25
  %1361 = load i8, ptr %1279, align 1, !tbaa !26
  %1362 = zext i8 %1361 to i32
  %1363 = getelementptr inbounds %struct.Codebook, ptr %1360, i32 %1362, i32 1
  %1364 = load i32, ptr %1363, align 4, !tbaa !27
  %1365 = icmp sgt i32 %1364, 0
  br i1 %1365, label %1374, label %1407

1366:                                             ; preds = %1406
  %1367 = add nuw nsw i32 %1377, 1
  %1368 = load ptr, ptr %408, align 4, !tbaa !25
  %1369 = load i8, ptr %1279, align 1, !tbaa !26
  %1370 = zext i8 %1369 to i32
  %1371 = getelementptr inbounds %struct.Codebook, ptr %1368, i32 %1370, i32 1
  %1372 = load i32, ptr %1371, align 4, !tbaa !27
  %1373 = icmp slt i32 %1367, %1372
  br i1 %1373, label %1374, label %1407, !llvm.loop !212

1374:                                             ; preds = %1353, %1366
  %1375 = phi i32 [ %1370, %1366 ], [ %1362, %1353 ]
  %1376 = phi ptr [ %1368, %1366 ], [ %1360, %1353 ]
  %1377 = phi i32 [ %1367, %1366 ], [ 0, %1353 ]
  %1378 = getelementptr inbounds %struct.Codebook, ptr %1376, i32 %1375
  %1379 = load i32, ptr %1378, align 4, !tbaa !165
  %1380 = call fastcc ptr @setup_malloc(ptr noundef %0, i32 noundef %1379)
  %1381 = load ptr, ptr %1351, align 4, !tbaa !23
  %1382 = getelementptr inbounds ptr, ptr %1381, i32 %1377
  store ptr %1380, ptr %1382, align 4, !tbaa !17
  %1383 = load ptr, ptr %1351, align 4, !tbaa !23
  %1384 = getelementptr inbounds ptr, ptr %1383, i32 %1377
  %1385 = load ptr, ptr %1384, align 4, !tbaa !17
  %1386 = icmp eq ptr %1385, null
  br i1 %1386, label %1389, label %1387

1387:                                             ; preds = %1374
  %1388 = icmp sgt i32 %1379, 0
  br i1 %1388, label %1390, label %1406

1389:                                             ; preds = %1374
  store i32 3, ptr %1253, align 4
  br label %1406

1390:                                             ; preds = %1387, %1390
  %1391 = phi i32 [ %1393, %1390 ], [ %1379, %1387 ]
  %1392 = phi i32 [ %1404, %1390 ], [ %1377, %1387 ]
  %1393 = add nsw i32 %1391, -1
  %1394 = load i8, ptr %1276, align 4, !tbaa !208
  %1395 = zext i8 %1394 to i32
  %1396 = srem i32 %1392, %1395
  %1397 = trunc i32 %1396 to i8
  %1398 = load ptr, ptr %1351, align 4, !tbaa !23
  %1399 = getelementptr inbounds ptr, ptr %1398, i32 %1377
  %1400 = load ptr, ptr %1399, align 4, !tbaa !17
  %1401 = getelementptr inbounds i8, ptr %1400, i32 %1393
  store i8 %1397, ptr %1401, align 1, !tbaa !81
  %1402 = load i8, ptr %1276, align 4, !tbaa !208
  %1403 = zext i8 %1402 to i32
  %1404 = sdiv i32 %1392, %1403
  %1405 = icmp sgt i32 %1391, 1
  br i1 %1405, label %1390, label %1406, !llvm.loop !213

1406:                                             ; preds = %1390, %1387, %1389
  br i1 %1386, label %1735, label %1366

1407:                                             ; preds = %1366, %1353
  call void @llvm.lifetime.end.p0(i64 64, ptr nonnull %6) #23
  %1408 = add nuw nsw i32 %1255, 1
  %1409 = load i32, ptr %1240, align 4, !tbaa !22
  %1410 = icmp slt i32 %1408, %1409
  br i1 %1410, label %1254, label %1411, !llvm.loop !214

1411:                                             ; preds = %1407, %1247
  %1412 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 6)
  %1413 = add i32 %1412, 1
  %1414 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 32
  store i32 %1413, ptr %1414, align 4, !tbaa !42
  %1415 = mul i32 %1413, 40
  %1416 = call fastcc ptr @setup_malloc(ptr noundef %0, i32 noundef %1415)
  %1417 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 33
  store ptr %1416, ptr %1417, align 4, !tbaa !41
  %1418 = icmp eq ptr %1416, null
  br i1 %1418, label %1419, label %1421

1419:                                             ; preds = %1411
  %1420 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 3, ptr %1420, align 4
  br label %1736

1421:                                             ; preds = %1411
  %1422 = load i32, ptr %1414, align 4, !tbaa !42
  %1423 = mul i32 %1422, 40
  call void @llvm.memset.p0.i32(ptr nonnull align 4 %1416, i8 0, i32 %1423, i1 false)
  %1424 = load i32, ptr %1414, align 4, !tbaa !42
  %1425 = icmp sgt i32 %1424, 0
  br i1 %1425, label %1426, label %1574

1426:                                             ; preds = %1421
  %1427 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %1428 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %1429 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %1430 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %1431 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %1432 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %1433 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %1434 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %1435 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %1436 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  br label %1441

1437:                                             ; preds = %1550, %1547
  %1438 = add nuw nsw i32 %1442, 1
  %1439 = load i32, ptr %1414, align 4, !tbaa !42
  %1440 = icmp slt i32 %1438, %1439
  br i1 %1440, label %1441, label %1574, !llvm.loop !215

1441:                                             ; preds = %1426, %1437
  %1442 = phi i32 [ 0, %1426 ], [ %1438, %1437 ]
  %1443 = load ptr, ptr %1417, align 4, !tbaa !41
  %1444 = getelementptr inbounds %struct.Mapping, ptr %1443, i32 %1442
  %1445 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 16)
  %1446 = icmp eq i32 %1445, 0
  br i1 %1446, label %1448, label %1447

1447:                                             ; preds = %1441
  store i32 20, ptr %1427, align 4
  br label %1736

1448:                                             ; preds = %1441
  %1449 = load i32, ptr %172, align 4, !tbaa !47
  %1450 = mul i32 %1449, 3
  %1451 = call fastcc ptr @setup_malloc(ptr noundef %0, i32 noundef %1450)
  %1452 = getelementptr inbounds %struct.Mapping, ptr %1443, i32 %1442, i32 1
  store ptr %1451, ptr %1452, align 4, !tbaa !43
  %1453 = icmp eq ptr %1451, null
  br i1 %1453, label %1454, label %1455

1454:                                             ; preds = %1448
  store i32 3, ptr %1436, align 4
  br label %1736

1455:                                             ; preds = %1448
  %1456 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 1)
  %1457 = icmp eq i32 %1456, 0
  br i1 %1457, label %1462, label %1458

1458:                                             ; preds = %1455
  %1459 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 4)
  %1460 = trunc i32 %1459 to i8
  %1461 = add i8 %1460, 1
  br label %1462

1462:                                             ; preds = %1455, %1458
  %1463 = phi i8 [ %1461, %1458 ], [ 1, %1455 ]
  %1464 = getelementptr inbounds %struct.Mapping, ptr %1443, i32 %1442, i32 2
  store i8 %1463, ptr %1464, align 4, !tbaa !129
  %1465 = getelementptr inbounds %struct.Mapping, ptr %1443, i32 %1442, i32 2
  %1466 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 1)
  %1467 = icmp eq i32 %1466, 0
  br i1 %1467, label %1513, label %1468

1468:                                             ; preds = %1462
  %1469 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 8)
  %1470 = trunc i32 %1469 to i16
  %1471 = add i16 %1470, 1
  store i16 %1471, ptr %1444, align 4, !tbaa !128
  %1472 = zext i16 %1471 to i32
  %1473 = load i32, ptr %172, align 4, !tbaa !47
  %1474 = icmp slt i32 %1473, %1472
  br i1 %1474, label %1478, label %1475

1475:                                             ; preds = %1468
  %1476 = load i16, ptr %1444, align 4, !tbaa !128
  %1477 = icmp eq i16 %1476, 0
  br i1 %1477, label %1514, label %1484

1478:                                             ; preds = %1468
  store i32 20, ptr %1431, align 4
  br label %1736

1479:                                             ; preds = %1510
  %1480 = add nuw nsw i32 %1485, 1
  %1481 = load i16, ptr %1444, align 4, !tbaa !128
  %1482 = zext i16 %1481 to i32
  %1483 = icmp ult i32 %1480, %1482
  br i1 %1483, label %1484, label %1514, !llvm.loop !216

1484:                                             ; preds = %1475, %1479
  %1485 = phi i32 [ %1480, %1479 ], [ 0, %1475 ]
  %1486 = load i32, ptr %172, align 4, !tbaa !47
  %1487 = add nsw i32 %1486, -1
  %1488 = call fastcc i32 @ilog(i32 noundef %1487), !range !166
  %1489 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef %1488)
  %1490 = trunc i32 %1489 to i8
  %1491 = load ptr, ptr %1452, align 4, !tbaa !43
  %1492 = getelementptr inbounds %struct.MappingChannel, ptr %1491, i32 %1485
  store i8 %1490, ptr %1492, align 1, !tbaa !130
  %1493 = load i32, ptr %172, align 4, !tbaa !47
  %1494 = add nsw i32 %1493, -1
  %1495 = call fastcc i32 @ilog(i32 noundef %1494), !range !166
  %1496 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef %1495)
  %1497 = trunc i32 %1496 to i8
  %1498 = load ptr, ptr %1452, align 4, !tbaa !43
  %1499 = getelementptr inbounds %struct.MappingChannel, ptr %1498, i32 %1485, i32 1
  store i8 %1497, ptr %1499, align 1, !tbaa !131
  %1500 = getelementptr inbounds %struct.MappingChannel, ptr %1498, i32 %1485
  %1501 = load i8, ptr %1500, align 1, !tbaa !130
  %1502 = zext i8 %1501 to i32
  %1503 = load i32, ptr %172, align 4, !tbaa !47
  %1504 = icmp sgt i32 %1503, %1502
  br i1 %1504, label %1506, label %1505

1505:                                             ; preds = %1484
  store i32 20, ptr %1428, align 4
  br label %1736

1506:                                             ; preds = %1484
  %1507 = and i32 %1496, 255
  %1508 = icmp sgt i32 %1503, %1507
  br i1 %1508, label %1510, label %1509

1509:                                             ; preds = %1506
  store i32 20, ptr %1429, align 4
  br label %1736

1510:                                             ; preds = %1506
  %1511 = icmp eq i8 %1501, %1497
  br i1 %1511, label %1512, label %1479

1512:                                             ; preds = %1510
  store i32 20, ptr %1430, align 4
  br label %1736

1513:                                             ; preds = %1462
  store i16 0, ptr %1444, align 4, !tbaa !128
  br label %1514

1514:                                             ; preds = %1479, %1475, %1513
  %1515 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 2)
  %1516 = icmp eq i32 %1515, 0
  br i1 %1516, label %1518, label %1517

1517:                                             ; preds = %1514
  store i32 20, ptr %1432, align 4
  br label %1736

1518:                                             ; preds = %1514
  %1519 = load i8, ptr %1465, align 4, !tbaa !129
  %1520 = icmp ugt i8 %1519, 1
  %1521 = load i32, ptr %172, align 4, !tbaa !47
  %1522 = icmp sgt i32 %1521, 0
  br i1 %1520, label %1526, label %1523

1523:                                             ; preds = %1518
  br i1 %1522, label %1524, label %1547

1524:                                             ; preds = %1523
  %1525 = load ptr, ptr %1452, align 4, !tbaa !43
  br label %1542

1526:                                             ; preds = %1518
  br i1 %1522, label %1531, label %1547

1527:                                             ; preds = %1531
  %1528 = add nuw nsw i32 %1532, 1
  %1529 = load i32, ptr %172, align 4, !tbaa !47
  %1530 = icmp slt i32 %1528, %1529
  br i1 %1530, label %1531, label %1547, !llvm.loop !217

1531:                                             ; preds = %1526, %1527
  %1532 = phi i32 [ %1528, %1527 ], [ 0, %1526 ]
  %1533 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 4)
  %1534 = trunc i32 %1533 to i8
  %1535 = load ptr, ptr %1452, align 4, !tbaa !43
  %1536 = getelementptr inbounds %struct.MappingChannel, ptr %1535, i32 %1532, i32 2
  store i8 %1534, ptr %1536, align 1, !tbaa !112
  %1537 = and i32 %1533, 255
  %1538 = load i8, ptr %1465, align 4, !tbaa !129
  %1539 = zext i8 %1538 to i32
  %1540 = icmp ult i32 %1537, %1539
  br i1 %1540, label %1527, label %1541

1541:                                             ; preds = %1531
  store i32 20, ptr %1433, align 4
  br label %1736

1542:                                             ; preds = %1524, %1542
  %1543 = phi i32 [ 0, %1524 ], [ %1545, %1542 ]
  %1544 = getelementptr inbounds %struct.MappingChannel, ptr %1525, i32 %1543, i32 2
  store i8 0, ptr %1544, align 1, !tbaa !112
  %1545 = add nuw nsw i32 %1543, 1
  %1546 = icmp eq i32 %1545, %1521
  br i1 %1546, label %1547, label %1542, !llvm.loop !218

1547:                                             ; preds = %1542, %1527, %1523, %1526
  %1548 = load i8, ptr %1465, align 4, !tbaa !129
  %1549 = icmp eq i8 %1548, 0
  br i1 %1549, label %1437, label %1555

1550:                                             ; preds = %1569
  %1551 = add nuw nsw i32 %1556, 1
  %1552 = load i8, ptr %1465, align 4, !tbaa !129
  %1553 = zext i8 %1552 to i32
  %1554 = icmp ult i32 %1551, %1553
  br i1 %1554, label %1555, label %1437, !llvm.loop !219

1555:                                             ; preds = %1547, %1550
  %1556 = phi i32 [ %1551, %1550 ], [ 0, %1547 ]
  %1557 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 8)
  %1558 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 8)
  %1559 = trunc i32 %1558 to i8
  %1560 = getelementptr inbounds %struct.Mapping, ptr %1443, i32 %1442, i32 3, i32 %1556
  store i8 %1559, ptr %1560, align 1, !tbaa !81
  %1561 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 8)
  %1562 = trunc i32 %1561 to i8
  %1563 = getelementptr inbounds %struct.Mapping, ptr %1443, i32 %1442, i32 4, i32 %1556
  store i8 %1562, ptr %1563, align 1, !tbaa !81
  %1564 = load i8, ptr %1560, align 1, !tbaa !81
  %1565 = zext i8 %1564 to i32
  %1566 = load i32, ptr %994, align 4, !tbaa !182
  %1567 = icmp sgt i32 %1566, %1565
  br i1 %1567, label %1569, label %1568

1568:                                             ; preds = %1555
  store i32 20, ptr %1434, align 4
  br label %1736

1569:                                             ; preds = %1555
  %1570 = and i32 %1561, 255
  %1571 = load i32, ptr %1240, align 4, !tbaa !22
  %1572 = icmp slt i32 %1570, %1571
  br i1 %1572, label %1550, label %1573

1573:                                             ; preds = %1569
  store i32 20, ptr %1435, align 4
  br label %1736

1574:                                             ; preds = %1437, %1421
  %1575 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 6)
  %1576 = add i32 %1575, 1
  %1577 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 34
  store i32 %1576, ptr %1577, align 4, !tbaa !220
  %1578 = icmp ult i32 %1575, 2147483647
  br i1 %1578, label %1579, label %1614

1579:                                             ; preds = %1574
  %1580 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 35
  br label %1585

1581:                                             ; preds = %1608
  %1582 = add nuw nsw i32 %1586, 1
  %1583 = load i32, ptr %1577, align 4, !tbaa !220
  %1584 = icmp slt i32 %1582, %1583
  br i1 %1584, label %1585, label %1614, !llvm.loop !221

1585:                                             ; preds = %1579, %1581
  %1586 = phi i32 [ 0, %1579 ], [ %1582, %1581 ]
  %1587 = getelementptr inbounds %struct.Mode, ptr %1580, i32 %1586
  %1588 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 1)
  %1589 = trunc i32 %1588 to i8
  store i8 %1589, ptr %1587, align 2, !tbaa !108
  %1590 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 16)
  %1591 = trunc i32 %1590 to i16
  %1592 = getelementptr inbounds %struct.Mode, ptr %1580, i32 %1586, i32 2
  store i16 %1591, ptr %1592, align 2, !tbaa !222
  %1593 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 16)
  %1594 = trunc i32 %1593 to i16
  %1595 = getelementptr inbounds %struct.Mode, ptr %1580, i32 %1586, i32 3
  store i16 %1594, ptr %1595, align 2, !tbaa !223
  %1596 = call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 8)
  %1597 = trunc i32 %1596 to i8
  %1598 = getelementptr inbounds %struct.Mode, ptr %1580, i32 %1586, i32 1
  store i8 %1597, ptr %1598, align 1, !tbaa !110
  %1599 = load i16, ptr %1592, align 2, !tbaa !222
  %1600 = icmp eq i16 %1599, 0
  br i1 %1600, label %1603, label %1601

1601:                                             ; preds = %1585
  %1602 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 20, ptr %1602, align 4
  br label %1736

1603:                                             ; preds = %1585
  %1604 = load i16, ptr %1595, align 2, !tbaa !223
  %1605 = icmp eq i16 %1604, 0
  br i1 %1605, label %1608, label %1606

1606:                                             ; preds = %1603
  %1607 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 20, ptr %1607, align 4
  br label %1736

1608:                                             ; preds = %1603
  %1609 = and i32 %1596, 255
  %1610 = load i32, ptr %1414, align 4, !tbaa !42
  %1611 = icmp slt i32 %1609, %1610
  br i1 %1611, label %1581, label %1612

1612:                                             ; preds = %1608
  %1613 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 20, ptr %1613, align 4
  br label %1736

1614:                                             ; preds = %1581, %1574
  call fastcc void @flush_packet(ptr noundef %0)
  %1615 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 40
  store i32 0, ptr %1615, align 4, !tbaa !69
  %1616 = load i32, ptr %172, align 4, !tbaa !47
  %1617 = icmp sgt i32 %1616, 0
  br i1 %1617, label %1618, label %1648

1618:                                             ; preds = %1614
  %1619 = shl i32 %1237, 1
  br label %1620

1620:                                             ; preds = %1618, %1642
  %1621 = phi i32 [ 0, %1618 ], [ %1645, %1642 ]
  %1622 = load i32, ptr %205, align 4, !tbaa !62
  %1623 = shl i32 %1622, 2
  %1624 = call fastcc ptr @setup_malloc(ptr noundef %0, i32 noundef %1623)
  %1625 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 37, i32 %1621
  store ptr %1624, ptr %1625, align 4, !tbaa !17
  %1626 = load i32, ptr %205, align 4, !tbaa !62
  %1627 = shl i32 %1626, 1
  %1628 = and i32 %1627, 2147483646
  %1629 = call fastcc ptr @setup_malloc(ptr noundef %0, i32 noundef %1628)
  %1630 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 39, i32 %1621
  store ptr %1629, ptr %1630, align 4, !tbaa !17
  %1631 = call fastcc ptr @setup_malloc(ptr noundef %0, i32 noundef %1619)
  %1632 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 41, i32 %1621
  store ptr %1631, ptr %1632, align 4, !tbaa !17
  %1633 = load ptr, ptr %1625, align 4, !tbaa !17
  %1634 = icmp eq ptr %1633, null
  br i1 %1634, label %1640, label %1635

1635:                                             ; preds = %1620
  %1636 = load ptr, ptr %1630, align 4, !tbaa !17
  %1637 = icmp eq ptr %1636, null
  %1638 = icmp eq ptr %1631, null
  %1639 = select i1 %1637, i1 true, i1 %1638
  br i1 %1639, label %1640, label %1642

1640:                                             ; preds = %1635, %1620
  %1641 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 3, ptr %1641, align 4
  br label %1736

1642:                                             ; preds = %1635
  %1643 = load i32, ptr %205, align 4, !tbaa !62
  %1644 = shl i32 %1643, 2
  call void @llvm.memset.p0.i32(ptr nonnull align 4 %1633, i8 0, i32 %1644, i1 false)
  %1645 = add nuw nsw i32 %1621, 1
  %1646 = load i32, ptr %172, align 4, !tbaa !47
  %1647 = icmp slt i32 %1645, %1646
  br i1 %1647, label %1620, label %1648, !llvm.loop !224

1648:                                             ; preds = %1642, %1614
  %1649 = load i32, ptr %203, align 4, !tbaa !148
  %1650 = call fastcc i32 @init_blocksize(ptr noundef %0, i32 noundef 0, i32 noundef %1649)
  %1651 = icmp eq i32 %1650, 0
  br i1 %1651, label %1736, label %1652

1652:                                             ; preds = %1648
  %1653 = load i32, ptr %205, align 4, !tbaa !62
  %1654 = call fastcc i32 @init_blocksize(ptr noundef %0, i32 noundef 1, i32 noundef %1653)
  %1655 = icmp eq i32 %1654, 0
  br i1 %1655, label %1736, label %1656

1656:                                             ; preds = %1652
  %1657 = load i32, ptr %203, align 4, !tbaa !148
  %1658 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 21
  store i32 %1657, ptr %1658, align 4, !tbaa !77
  %1659 = load i32, ptr %205, align 4, !tbaa !62
  %1660 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 21, i32 1
  store i32 %1659, ptr %1660, align 4, !tbaa !77
  %1661 = shl i32 %1659, 1
  %1662 = and i32 %1661, 2147483646
  %1663 = load i32, ptr %1240, align 4, !tbaa !22
  %1664 = icmp sgt i32 %1663, 0
  br i1 %1664, label %1665, label %1687

1665:                                             ; preds = %1656
  %1666 = load ptr, ptr %1243, align 4, !tbaa !21
  %1667 = sdiv i32 %1659, 2
  br label %1668

1668:                                             ; preds = %1665, %1668
  %1669 = phi i32 [ 0, %1665 ], [ %1681, %1668 ]
  %1670 = phi i32 [ 0, %1665 ], [ %1682, %1668 ]
  %1671 = getelementptr inbounds %struct.Residue, ptr %1666, i32 %1670
  %1672 = load i32, ptr %1671, align 4, !tbaa !205
  %1673 = call i32 @llvm.umin.i32(i32 %1672, i32 %1667)
  %1674 = getelementptr inbounds %struct.Residue, ptr %1666, i32 %1670, i32 1
  %1675 = load i32, ptr %1674, align 4, !tbaa !206
  %1676 = call i32 @llvm.umin.i32(i32 %1675, i32 %1667)
  %1677 = sub i32 %1676, %1673
  %1678 = getelementptr inbounds %struct.Residue, ptr %1666, i32 %1670, i32 2
  %1679 = load i32, ptr %1678, align 4, !tbaa !207
  %1680 = udiv i32 %1677, %1679
  %1681 = call i32 @llvm.smax.i32(i32 %1680, i32 %1669)
  %1682 = add nuw nsw i32 %1670, 1
  %1683 = icmp eq i32 %1682, %1663
  br i1 %1683, label %1684, label %1668, !llvm.loop !225

1684:                                             ; preds = %1668
  %1685 = shl i32 %1681, 2
  %1686 = add i32 %1685, 4
  br label %1687

1687:                                             ; preds = %1684, %1656
  %1688 = phi i32 [ 4, %1656 ], [ %1686, %1684 ]
  %1689 = load i32, ptr %172, align 4, !tbaa !47
  %1690 = mul i32 %1689, %1688
  %1691 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 3
  %1692 = call i32 @llvm.umax.i32(i32 %1662, i32 %1690)
  store i32 %1692, ptr %1691, align 4, !tbaa !60
  %1693 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 16
  %1694 = load ptr, ptr %1693, align 4, !tbaa !6
  %1695 = icmp eq ptr %1694, null
  br i1 %1695, label %1713, label %1696

1696:                                             ; preds = %1687
  %1697 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 18
  %1698 = load i32, ptr %1697, align 4, !tbaa !127
  %1699 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 16, i32 1
  %1700 = load i32, ptr %1699, align 4, !tbaa !126
  %1701 = icmp eq i32 %1698, %1700
  br i1 %1701, label %1703, label %1702

1702:                                             ; preds = %1696
  call void @__assert_fail(ptr noundef nonnull @.str.14, ptr noundef nonnull @.str.1, i32 noundef 4187, ptr noundef nonnull @__func__.start_decoder) #23
  br label %1703

1703:                                             ; preds = %1696, %1702
  %1704 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 17
  %1705 = load i32, ptr %1704, align 4, !tbaa !153
  %1706 = add i32 %1705, 1512
  %1707 = load i32, ptr %1691, align 4, !tbaa !60
  %1708 = add i32 %1706, %1707
  %1709 = load i32, ptr %1697, align 4, !tbaa !127
  %1710 = icmp ugt i32 %1708, %1709
  br i1 %1710, label %1711, label %1713

1711:                                             ; preds = %1703
  %1712 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 3, ptr %1712, align 4
  br label %1736

1713:                                             ; preds = %1703, %1687
  %1714 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 56
  %1715 = load i32, ptr %1714, align 4, !tbaa !91
  %1716 = icmp eq i32 %1715, -1
  br i1 %1716, label %1717, label %1730

1717:                                             ; preds = %1713
  %1718 = load i8, ptr %357, align 4, !tbaa !76
  %1719 = icmp eq i8 %1718, 0
  br i1 %1719, label %1720, label %1727

1720:                                             ; preds = %1717
  %1721 = load ptr, ptr %8, align 4, !tbaa !94
  %1722 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 9
  %1723 = load ptr, ptr %1722, align 4, !tbaa !226
  %1724 = ptrtoint ptr %1721 to i32
  %1725 = ptrtoint ptr %1723 to i32
  %1726 = sub i32 %1724, %1725
  br label %1727

1727:                                             ; preds = %1717, %1720
  %1728 = phi i32 [ %1726, %1720 ], [ 0, %1717 ]
  %1729 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 13
  store i32 %1728, ptr %1729, align 4, !tbaa !227
  br label %1736

1730:                                             ; preds = %1713
  %1731 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 13
  store i32 0, ptr %1731, align 4, !tbaa !227
  br label %1736

1732:                                             ; preds = %1343, %1303, %1269, %1262, %1254, %1323
  %1733 = phi i32 [ 20, %1323 ], [ 3, %1343 ], [ 3, %1303 ], [ 20, %1269 ], [ 20, %1262 ], [ 20, %1254 ]
  %1734 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 %1733, ptr %1734, align 4
  br label %1735

1735:                                             ; preds = %1406, %1732
  call void @llvm.lifetime.end.p0(i64 64, ptr nonnull %6) #23
  br label %1736

1736:                                             ; preds = %974, %1229, %1447, %1454, %1478, %1505, %1509, %1512, %1517, %1541, %1568, %1573, %989, %1612, %1606, %1601, %217, %213, %208, %1727, %1730, %1652, %1648, %1735, %364, %368, %353, %239, %236, %233, %41, %1711, %1640, %1419, %1245, %1053, %1016, %1006, %410, %400, %388, %330, %306, %288, %267, %257, %245, %231, %183, %178, %174, %158, %153, %148, %138, %124, %122, %66, %60, %55, %50
  %1737 = phi i32 [ 0, %55 ], [ 0, %60 ], [ 0, %66 ], [ 0, %122 ], [ 0, %124 ], [ 0, %138 ], [ 0, %158 ], [ 0, %178 ], [ 0, %245 ], [ 0, %267 ], [ 0, %288 ], [ 0, %306 ], [ 0, %388 ], [ 0, %410 ], [ 0, %989 ], [ 0, %1006 ], [ 0, %1016 ], [ 0, %1053 ], [ 0, %1245 ], [ 0, %1419 ], [ 0, %1640 ], [ 0, %1711 ], [ 0, %400 ], [ 0, %330 ], [ 0, %257 ], [ 0, %231 ], [ 0, %183 ], [ 0, %174 ], [ 0, %153 ], [ 0, %148 ], [ 0, %50 ], [ 0, %41 ], [ 0, %233 ], [ 0, %236 ], [ 0, %239 ], [ 0, %353 ], [ 0, %368 ], [ 0, %364 ], [ 0, %1735 ], [ 0, %1648 ], [ 0, %1652 ], [ 1, %1730 ], [ 1, %1727 ], [ 0, %208 ], [ 0, %213 ], [ 0, %217 ], [ 0, %1601 ], [ 0, %1606 ], [ 0, %1612 ], [ 0, %1573 ], [ 0, %1568 ], [ 0, %1541 ], [ 0, %1517 ], [ 0, %1512 ], [ 0, %1509 ], [ 0, %1505 ], [ 0, %1478 ], [ 0, %1454 ], [ 0, %1447 ], [ 0, %1229 ], [ 0, %974 ]
  call void @llvm.lifetime.end.p0(i64 6, ptr nonnull %2) #23
  ret i32 %1737
}

; Function Attrs: argmemonly mustprogress nocallback nofree nounwind willreturn
declare void @llvm.memcpy.p0.p0.i32(ptr noalias nocapture writeonly, ptr noalias nocapture readonly, i32, i1 immarg) #7

; Function Attrs: argmemonly mustprogress nofree norecurse nosync nounwind readonly willreturn
define dso_local i32 @stb_vorbis_get_file_offset(ptr nocapture noundef readonly %0) local_unnamed_addr #1 {
  %2 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 12
  %3 = load i8, ptr %2, align 4, !tbaa !76
  %4 = icmp eq i8 %3, 0
  br i1 %4, label %5, label %13

5:                                                ; preds = %1
  %6 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %7 = load ptr, ptr %6, align 4, !tbaa !94
  %8 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 9
  %9 = load ptr, ptr %8, align 4, !tbaa !226
  %10 = ptrtoint ptr %7 to i32
  %11 = ptrtoint ptr %9 to i32
  %12 = sub i32 %10, %11
  br label %13

13:                                               ; preds = %1, %5
  %14 = phi i32 [ %12, %5 ], [ 0, %1 ]
  ret i32 %14
}

; Function Attrs: nounwind
define dso_local i32 @stb_vorbis_seek_frame(ptr noundef %0, i32 noundef %1) local_unnamed_addr #0 {
  %3 = alloca i32, align 4
  %4 = alloca i32, align 4
  %5 = alloca i32, align 4
  %6 = alloca i32, align 4
  %7 = alloca i32, align 4
  %8 = alloca i32, align 4
  %9 = alloca i32, align 4
  %10 = alloca i32, align 4
  %11 = alloca i32, align 4
  %12 = alloca i32, align 4
  %13 = alloca %struct.ProbedPage, align 4
  %14 = alloca %struct.ProbedPage, align 4
  %15 = alloca i32, align 4
  %16 = alloca i32, align 4
  %17 = alloca i32, align 4
  %18 = alloca i32, align 4
  %19 = alloca i32, align 4
  %20 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 12
  %21 = load i8, ptr %20, align 4, !tbaa !76
  %22 = icmp eq i8 %21, 0
  br i1 %22, label %25, label %23

23:                                               ; preds = %2
  %24 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 2, ptr %24, align 4
  br label %689

25:                                               ; preds = %2
  call void @llvm.lifetime.start.p0(i64 12, ptr nonnull %13) #23
  call void @llvm.lifetime.start.p0(i64 12, ptr nonnull %14) #23
  %26 = tail call i32 @stb_vorbis_stream_length_in_samples(ptr noundef %0)
  %27 = icmp eq i32 %26, 0
  br i1 %27, label %28, label %30

28:                                               ; preds = %25
  %29 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 7, ptr %29, align 4
  br label %688

30:                                               ; preds = %25
  %31 = icmp ult i32 %26, %1
  br i1 %31, label %32, label %34

32:                                               ; preds = %30
  %33 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 11, ptr %33, align 4
  br label %688

34:                                               ; preds = %30
  %35 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 23
  %36 = load i32, ptr %35, align 4, !tbaa !62
  %37 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 22
  %38 = load i32, ptr %37, align 4, !tbaa !148
  %39 = sub nsw i32 %36, %38
  %40 = ashr i32 %39, 2
  %41 = tail call i32 @llvm.usub.sat.i32(i32 %1, i32 %40)
  %42 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 14
  call void @llvm.memcpy.p0.p0.i32(ptr noundef nonnull align 4 dereferenceable(12) %13, ptr noundef nonnull align 4 dereferenceable(12) %42, i32 12, i1 false), !tbaa.struct !228
  %43 = getelementptr inbounds %struct.ProbedPage, ptr %13, i32 0, i32 2
  %44 = getelementptr inbounds %struct.ProbedPage, ptr %13, i32 0, i32 1
  %45 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  %46 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 9
  %47 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %48 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  br label %49

49:                                               ; preds = %65, %34
  %50 = load i32, ptr %43, align 4, !tbaa !229
  %51 = icmp eq i32 %50, -1
  br i1 %51, label %52, label %68

52:                                               ; preds = %49
  %53 = load i8, ptr %20, align 4, !tbaa !76
  %54 = icmp eq i8 %53, 0
  br i1 %54, label %55, label %65

55:                                               ; preds = %52
  %56 = load i32, ptr %44, align 4, !tbaa !230
  store i32 0, ptr %45, align 4, !tbaa !99
  %57 = load ptr, ptr %46, align 4, !tbaa !226
  %58 = getelementptr inbounds i8, ptr %57, i32 %56
  %59 = load ptr, ptr %47, align 4, !tbaa !95
  %60 = icmp uge ptr %58, %59
  %61 = icmp slt i32 %56, 0
  %62 = or i1 %61, %60
  br i1 %62, label %63, label %64

63:                                               ; preds = %55
  store ptr %59, ptr %48, align 4, !tbaa !94
  store i32 1, ptr %45, align 4, !tbaa !99
  br label %65

64:                                               ; preds = %55
  store ptr %58, ptr %48, align 4, !tbaa !94
  br label %65

65:                                               ; preds = %64, %63, %52
  %66 = call fastcc i32 @get_seek_page_info(ptr noundef %0, ptr noundef nonnull %13)
  %67 = icmp eq i32 %66, 0
  br i1 %67, label %472, label %49, !llvm.loop !231

68:                                               ; preds = %49
  %69 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 15
  %70 = load i32, ptr %69, align 4, !tbaa.struct !228
  %71 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 15, i32 1
  %72 = load i32, ptr %71, align 4, !tbaa.struct !232
  %73 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 15, i32 2
  %74 = load i32, ptr %73, align 4, !tbaa.struct !233
  %75 = icmp eq i32 %74, -1
  br i1 %75, label %76, label %77

76:                                               ; preds = %68
  tail call void @__assert_fail(ptr noundef nonnull @.str.22, ptr noundef nonnull @.str.1, i32 noundef 4730, ptr noundef nonnull @__func__.seek_to_sample_coarse) #23
  br label %77

77:                                               ; preds = %76, %68
  %78 = icmp ugt i32 %41, %50
  br i1 %78, label %79, label %88

79:                                               ; preds = %77
  %80 = load i32, ptr %44, align 4, !tbaa !230
  %81 = icmp eq i32 %70, %80
  br i1 %81, label %263, label %82

82:                                               ; preds = %79
  %83 = uitofp i32 %41 to double
  %84 = getelementptr inbounds %struct.ProbedPage, ptr %14, i32 0, i32 2
  %85 = getelementptr inbounds %struct.ProbedPage, ptr %14, i32 0, i32 1
  %86 = getelementptr inbounds i8, ptr %14, i32 4
  %87 = getelementptr inbounds i8, ptr %14, i32 8
  br label %120

88:                                               ; preds = %77
  %89 = load i8, ptr %20, align 4, !tbaa !76
  %90 = icmp eq i8 %89, 0
  br i1 %90, label %93, label %91

91:                                               ; preds = %88
  %92 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 2, ptr %92, align 4
  br label %688

93:                                               ; preds = %88
  %94 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 13
  %95 = load i32, ptr %94, align 4, !tbaa !227
  store i32 0, ptr %45, align 4, !tbaa !99
  %96 = load ptr, ptr %46, align 4, !tbaa !226
  %97 = getelementptr inbounds i8, ptr %96, i32 %95
  %98 = load ptr, ptr %47, align 4, !tbaa !95
  %99 = icmp uge ptr %97, %98
  %100 = icmp slt i32 %95, 0
  %101 = or i1 %100, %99
  br i1 %101, label %102, label %103

102:                                              ; preds = %93
  store ptr %98, ptr %48, align 4, !tbaa !94
  store i32 1, ptr %45, align 4, !tbaa !99
  br label %104

103:                                              ; preds = %93
  store ptr %97, ptr %48, align 4, !tbaa !94
  br label %104

104:                                              ; preds = %103, %102
  %105 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 40
  store i32 0, ptr %105, align 4, !tbaa !69
  %106 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 55
  store i8 1, ptr %106, align 1, !tbaa !72
  %107 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 56
  store i32 -1, ptr %107, align 4, !tbaa !91
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %10) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %11) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %12) #23
  %108 = call fastcc i32 @vorbis_decode_packet(ptr noundef %0, ptr noundef nonnull %10, ptr noundef nonnull %12, ptr noundef nonnull %11)
  %109 = icmp eq i32 %108, 0
  br i1 %109, label %502, label %110

110:                                              ; preds = %104
  %111 = load i32, ptr %10, align 4, !tbaa !77
  %112 = load i32, ptr %12, align 4, !tbaa !77
  %113 = load i32, ptr %11, align 4, !tbaa !77
  %114 = tail call fastcc i32 @vorbis_finish_frame(ptr noundef %0, i32 noundef %111, i32 noundef %112, i32 noundef %113)
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %12) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %11) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %10) #23
  %115 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 42
  %116 = load i32, ptr %115, align 4, !tbaa !51
  %117 = icmp ugt i32 %116, %1
  br i1 %117, label %118, label %503

118:                                              ; preds = %110
  %119 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 37, ptr %119, align 4
  br label %688

120:                                              ; preds = %256, %82
  %121 = phi i32 [ %80, %82 ], [ %261, %256 ]
  %122 = phi i32 [ %74, %82 ], [ %259, %256 ]
  %123 = phi i32 [ 0, %82 ], [ %260, %256 ]
  %124 = phi double [ 0.000000e+00, %82 ], [ %218, %256 ]
  %125 = phi double [ 0.000000e+00, %82 ], [ %217, %256 ]
  %126 = phi i32 [ %72, %82 ], [ %258, %256 ]
  %127 = phi i32 [ %70, %82 ], [ %257, %256 ]
  %128 = icmp ugt i32 %127, %121
  br i1 %128, label %130, label %129

129:                                              ; preds = %120
  tail call void @__assert_fail(ptr noundef nonnull @.str.23, ptr noundef nonnull @.str.1, i32 noundef 4743, ptr noundef nonnull @__func__.seek_to_sample_coarse) #23
  br label %130

130:                                              ; preds = %129, %120
  %131 = sub i32 %127, %121
  %132 = icmp ult i32 %131, 65537
  br i1 %132, label %133, label %145

133:                                              ; preds = %130
  %134 = load i8, ptr %20, align 4, !tbaa !76
  %135 = icmp eq i8 %134, 0
  br i1 %135, label %136, label %216

136:                                              ; preds = %133
  store i32 0, ptr %45, align 4, !tbaa !99
  %137 = load ptr, ptr %46, align 4, !tbaa !226
  %138 = getelementptr inbounds i8, ptr %137, i32 %121
  %139 = load ptr, ptr %47, align 4, !tbaa !95
  %140 = icmp uge ptr %138, %139
  %141 = icmp slt i32 %121, 0
  %142 = or i1 %141, %140
  br i1 %142, label %143, label %144

143:                                              ; preds = %136
  store ptr %139, ptr %48, align 4, !tbaa !94
  store i32 1, ptr %45, align 4, !tbaa !99
  br label %216

144:                                              ; preds = %136
  store ptr %138, ptr %48, align 4, !tbaa !94
  br label %216

145:                                              ; preds = %130
  %146 = icmp ult i32 %123, 2
  br i1 %146, label %147, label %196

147:                                              ; preds = %145
  %148 = icmp eq i32 %123, 0
  br i1 %148, label %149, label %160

149:                                              ; preds = %147
  %150 = load i32, ptr %13, align 4, !tbaa !234
  %151 = sub i32 %126, %150
  %152 = uitofp i32 %151 to double
  %153 = uitofp i32 %122 to double
  %154 = fdiv double %152, %153
  %155 = uitofp i32 %150 to double
  %156 = load i32, ptr %43, align 4, !tbaa !229
  %157 = sub i32 %41, %156
  %158 = uitofp i32 %157 to double
  %159 = tail call double @llvm.fmuladd.f64(double %154, double %158, double %155)
  br label %174

160:                                              ; preds = %147
  %161 = load i32, ptr %84, align 4, !tbaa !229
  %162 = uitofp i32 %161 to double
  %163 = fsub double %83, %162
  %164 = fmul double %124, %163
  %165 = fcmp oge double %164, 0.000000e+00
  %166 = fcmp olt double %164, 8.000000e+03
  %167 = and i1 %165, %166
  %168 = select i1 %167, double 8.000000e+03, double %164
  %169 = fcmp olt double %168, 0.000000e+00
  %170 = fcmp ogt double %168, -8.000000e+03
  %171 = and i1 %169, %170
  %172 = select i1 %171, double -8.000000e+03, double %168
  %173 = tail call double @llvm.fmuladd.f64(double %172, double 2.000000e+00, double %125)
  br label %174

174:                                              ; preds = %160, %149
  %175 = phi double [ %159, %149 ], [ %173, %160 ]
  %176 = phi double [ %154, %149 ], [ %124, %160 ]
  %177 = uitofp i32 %121 to double
  %178 = fcmp olt double %175, %177
  %179 = select i1 %178, double %177, double %175
  %180 = add i32 %127, -65536
  %181 = uitofp i32 %180 to double
  %182 = fcmp ogt double %179, %181
  %183 = select i1 %182, double %181, double %179
  %184 = load i8, ptr %20, align 4, !tbaa !76
  %185 = icmp eq i8 %184, 0
  br i1 %185, label %186, label %211

186:                                              ; preds = %174
  %187 = fptoui double %183 to i32
  store i32 0, ptr %45, align 4, !tbaa !99
  %188 = load ptr, ptr %46, align 4, !tbaa !226
  %189 = getelementptr inbounds i8, ptr %188, i32 %187
  %190 = load ptr, ptr %47, align 4, !tbaa !95
  %191 = icmp uge ptr %189, %190
  %192 = icmp slt i32 %187, 0
  %193 = or i1 %192, %191
  br i1 %193, label %194, label %195

194:                                              ; preds = %186
  store ptr %190, ptr %48, align 4, !tbaa !94
  store i32 1, ptr %45, align 4, !tbaa !99
  br label %211

195:                                              ; preds = %186
  store ptr %189, ptr %48, align 4, !tbaa !94
  br label %211

196:                                              ; preds = %145
  %197 = load i8, ptr %20, align 4, !tbaa !76
  %198 = icmp eq i8 %197, 0
  br i1 %198, label %199, label %211

199:                                              ; preds = %196
  %200 = lshr i32 %131, 1
  %201 = add i32 %121, -32768
  %202 = add i32 %201, %200
  store i32 0, ptr %45, align 4, !tbaa !99
  %203 = load ptr, ptr %46, align 4, !tbaa !226
  %204 = getelementptr inbounds i8, ptr %203, i32 %202
  %205 = load ptr, ptr %47, align 4, !tbaa !95
  %206 = icmp uge ptr %204, %205
  %207 = icmp slt i32 %202, 0
  %208 = or i1 %207, %206
  br i1 %208, label %209, label %210

209:                                              ; preds = %199
  store ptr %205, ptr %48, align 4, !tbaa !94
  store i32 1, ptr %45, align 4, !tbaa !99
  br label %211

210:                                              ; preds = %199
  store ptr %204, ptr %48, align 4, !tbaa !94
  br label %211

211:                                              ; preds = %210, %209, %196, %195, %194, %174
  %212 = phi double [ %183, %174 ], [ %183, %194 ], [ %183, %195 ], [ %125, %196 ], [ %125, %209 ], [ %125, %210 ]
  %213 = phi double [ %176, %174 ], [ %176, %194 ], [ %176, %195 ], [ %124, %196 ], [ %124, %209 ], [ %124, %210 ]
  %214 = tail call fastcc i32 @vorbis_find_page(ptr noundef %0, ptr noundef null, ptr noundef null)
  %215 = icmp eq i32 %214, 0
  br i1 %215, label %472, label %216

216:                                              ; preds = %211, %144, %143, %133
  %217 = phi double [ %212, %211 ], [ %125, %133 ], [ %125, %143 ], [ %125, %144 ]
  %218 = phi double [ %213, %211 ], [ %124, %133 ], [ %124, %143 ], [ %124, %144 ]
  %219 = call fastcc i32 @get_seek_page_info(ptr noundef %0, ptr noundef nonnull %14)
  %220 = icmp eq i32 %219, 0
  br i1 %220, label %472, label %221

221:                                              ; preds = %216, %241
  %222 = load i32, ptr %84, align 4, !tbaa !229
  %223 = icmp eq i32 %222, -1
  br i1 %223, label %224, label %244

224:                                              ; preds = %221
  %225 = load i8, ptr %20, align 4, !tbaa !76
  %226 = icmp eq i8 %225, 0
  br i1 %226, label %227, label %237

227:                                              ; preds = %224
  %228 = load i32, ptr %85, align 4, !tbaa !230
  store i32 0, ptr %45, align 4, !tbaa !99
  %229 = load ptr, ptr %46, align 4, !tbaa !226
  %230 = getelementptr inbounds i8, ptr %229, i32 %228
  %231 = load ptr, ptr %47, align 4, !tbaa !95
  %232 = icmp uge ptr %230, %231
  %233 = icmp slt i32 %228, 0
  %234 = or i1 %233, %232
  br i1 %234, label %235, label %236

235:                                              ; preds = %227
  store ptr %231, ptr %48, align 4, !tbaa !94
  store i32 1, ptr %45, align 4, !tbaa !99
  br label %237

236:                                              ; preds = %227
  store ptr %230, ptr %48, align 4, !tbaa !94
  br label %237

237:                                              ; preds = %236, %235, %224
  %238 = load i32, ptr %14, align 4, !tbaa !234
  %239 = icmp ult i32 %238, %127
  br i1 %239, label %241, label %240

240:                                              ; preds = %237
  tail call void @__assert_fail(ptr noundef nonnull @.str.24, ptr noundef nonnull @.str.1, i32 noundef 4785, ptr noundef nonnull @__func__.seek_to_sample_coarse) #23
  br label %241

241:                                              ; preds = %240, %237
  %242 = call fastcc i32 @get_seek_page_info(ptr noundef %0, ptr noundef nonnull %14)
  %243 = icmp eq i32 %242, 0
  br i1 %243, label %472, label %221, !llvm.loop !235

244:                                              ; preds = %221
  %245 = load i32, ptr %14, align 4, !tbaa !234
  %246 = icmp eq i32 %245, %127
  br i1 %246, label %247, label %250

247:                                              ; preds = %244
  %248 = icmp ugt i32 %123, 1
  %249 = select i1 %248, i1 true, i1 %132
  br i1 %249, label %263, label %256

250:                                              ; preds = %244
  %251 = icmp ult i32 %41, %222
  br i1 %251, label %252, label %255

252:                                              ; preds = %250
  %253 = load i32, ptr %86, align 4, !tbaa.struct !232
  %254 = load i32, ptr %87, align 4, !tbaa.struct !233
  br label %256

255:                                              ; preds = %250
  call void @llvm.memcpy.p0.p0.i32(ptr noundef nonnull align 4 dereferenceable(12) %13, ptr noundef nonnull align 4 dereferenceable(12) %14, i32 12, i1 false), !tbaa.struct !228
  br label %256

256:                                              ; preds = %255, %252, %247
  %257 = phi i32 [ %127, %247 ], [ %245, %252 ], [ %127, %255 ]
  %258 = phi i32 [ %126, %247 ], [ %253, %252 ], [ %126, %255 ]
  %259 = phi i32 [ %122, %247 ], [ %254, %252 ], [ %122, %255 ]
  %260 = add nuw nsw i32 %123, 1
  %261 = load i32, ptr %44, align 4, !tbaa !230
  %262 = icmp eq i32 %257, %261
  br i1 %262, label %263, label %120, !llvm.loop !236

263:                                              ; preds = %256, %247, %79
  %264 = load i32, ptr %13, align 4, !tbaa !234
  %265 = load i8, ptr %20, align 4, !tbaa !76
  %266 = icmp eq i8 %265, 0
  br i1 %266, label %267, label %276

267:                                              ; preds = %263
  store i32 0, ptr %45, align 4, !tbaa !99
  %268 = load ptr, ptr %46, align 4, !tbaa !226
  %269 = getelementptr inbounds i8, ptr %268, i32 %264
  %270 = load ptr, ptr %47, align 4, !tbaa !95
  %271 = icmp uge ptr %269, %270
  %272 = icmp slt i32 %264, 0
  %273 = or i1 %272, %271
  br i1 %273, label %274, label %275

274:                                              ; preds = %267
  store ptr %270, ptr %48, align 4, !tbaa !94
  store i32 1, ptr %45, align 4, !tbaa !99
  br label %276

275:                                              ; preds = %267
  store ptr %269, ptr %48, align 4, !tbaa !94
  br label %276

276:                                              ; preds = %275, %274, %263
  %277 = load ptr, ptr %48, align 4, !tbaa !94
  %278 = load ptr, ptr %47, align 4, !tbaa !95
  %279 = icmp ult ptr %277, %278
  br i1 %279, label %280, label %302

280:                                              ; preds = %276
  %281 = getelementptr inbounds i8, ptr %277, i32 1
  store ptr %281, ptr %48, align 4, !tbaa !94
  %282 = load i8, ptr %277, align 1, !tbaa !81
  %283 = icmp eq i8 %282, 79
  br i1 %283, label %284, label %303

284:                                              ; preds = %280
  %285 = icmp ult ptr %281, %278
  br i1 %285, label %286, label %302

286:                                              ; preds = %284
  %287 = getelementptr inbounds i8, ptr %277, i32 2
  store ptr %287, ptr %48, align 4, !tbaa !94
  %288 = load i8, ptr %281, align 1, !tbaa !81
  %289 = icmp eq i8 %288, 103
  br i1 %289, label %290, label %303

290:                                              ; preds = %286
  %291 = icmp ult ptr %287, %278
  br i1 %291, label %292, label %302

292:                                              ; preds = %290
  %293 = getelementptr inbounds i8, ptr %277, i32 3
  store ptr %293, ptr %48, align 4, !tbaa !94
  %294 = load i8, ptr %287, align 1, !tbaa !81
  %295 = icmp eq i8 %294, 103
  br i1 %295, label %296, label %303

296:                                              ; preds = %292
  %297 = icmp ult ptr %293, %278
  br i1 %297, label %298, label %302

298:                                              ; preds = %296
  %299 = getelementptr inbounds i8, ptr %277, i32 4
  store ptr %299, ptr %48, align 4, !tbaa !94
  %300 = load i8, ptr %293, align 1, !tbaa !81
  %301 = icmp eq i8 %300, 83
  br i1 %301, label %305, label %303

302:                                              ; preds = %296, %290, %284, %276
  store i32 1, ptr %45, align 4, !tbaa !99
  br label %303

303:                                              ; preds = %302, %298, %292, %286, %280
  %304 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 30, ptr %304, align 4
  br label %307

305:                                              ; preds = %298
  %306 = tail call fastcc i32 @start_page_no_capturepattern(ptr noundef %0)
  br label %307

307:                                              ; preds = %303, %305
  %308 = phi i32 [ %306, %305 ], [ 0, %303 ]
  %309 = icmp eq i32 %308, 0
  br i1 %309, label %310, label %312

310:                                              ; preds = %307
  %311 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 37, ptr %311, align 4
  br label %688

312:                                              ; preds = %307
  %313 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 62
  %314 = load i32, ptr %313, align 4, !tbaa !145
  %315 = icmp sgt i32 %314, -1
  br i1 %315, label %317, label %316

316:                                              ; preds = %312
  tail call void @__assert_fail(ptr noundef nonnull @.str.25, ptr noundef nonnull @.str.1, i32 noundef 4808, ptr noundef nonnull @__func__.seek_to_sample_coarse) #23
  br label %317

317:                                              ; preds = %316, %312
  %318 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 53
  %319 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 13
  %320 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %321 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 51
  br label %322

322:                                              ; preds = %432, %317
  %323 = phi i32 [ %314, %317 ], [ %434, %432 ]
  %324 = phi i32 [ %264, %317 ], [ %399, %432 ]
  br label %325

325:                                              ; preds = %328, %322
  %326 = phi i32 [ %323, %322 ], [ %329, %328 ]
  %327 = icmp sgt i32 %326, 0
  br i1 %327, label %328, label %333

328:                                              ; preds = %325
  %329 = add nsw i32 %326, -1
  %330 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 52, i32 %329
  %331 = load i8, ptr %330, align 1, !tbaa !81
  %332 = icmp eq i8 %331, -1
  br i1 %332, label %325, label %437, !llvm.loop !237

333:                                              ; preds = %325
  %334 = load i8, ptr %318, align 1, !tbaa !146
  %335 = and i8 %334, 1
  %336 = icmp eq i8 %335, 0
  br i1 %336, label %435, label %337

337:                                              ; preds = %333
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %9) #23
  %338 = icmp ugt i32 %324, 65535
  br i1 %338, label %339, label %343

339:                                              ; preds = %337
  %340 = add i32 %324, -65536
  %341 = load i32, ptr %319, align 4, !tbaa !227
  %342 = icmp ult i32 %340, %341
  br i1 %342, label %343, label %345

343:                                              ; preds = %339, %337
  %344 = load i32, ptr %319, align 4, !tbaa !227
  br label %345

345:                                              ; preds = %343, %339
  %346 = phi i32 [ %344, %343 ], [ %340, %339 ]
  %347 = load i8, ptr %20, align 4, !tbaa !76
  %348 = icmp eq i8 %347, 0
  br i1 %348, label %349, label %358

349:                                              ; preds = %345
  store i32 0, ptr %45, align 4, !tbaa !99
  %350 = load ptr, ptr %46, align 4, !tbaa !226
  %351 = getelementptr inbounds i8, ptr %350, i32 %346
  %352 = load ptr, ptr %47, align 4, !tbaa !95
  %353 = icmp uge ptr %351, %352
  %354 = icmp slt i32 %346, 0
  %355 = or i1 %354, %353
  br i1 %355, label %356, label %357

356:                                              ; preds = %349
  store ptr %352, ptr %48, align 4, !tbaa !94
  store i32 1, ptr %45, align 4, !tbaa !99
  br label %358

357:                                              ; preds = %349
  store ptr %351, ptr %48, align 4, !tbaa !94
  br label %358

358:                                              ; preds = %357, %356, %345
  %359 = call fastcc i32 @vorbis_find_page(ptr noundef %0, ptr noundef nonnull %9, ptr noundef null)
  %360 = icmp eq i32 %359, 0
  br i1 %360, label %471, label %361

361:                                              ; preds = %358, %388
  %362 = load i32, ptr %9, align 4, !tbaa !77
  %363 = icmp ult i32 %362, %324
  br i1 %363, label %376, label %364

364:                                              ; preds = %361
  %365 = load i8, ptr %20, align 4, !tbaa !76
  %366 = icmp eq i8 %365, 0
  br i1 %366, label %367, label %373

367:                                              ; preds = %364
  %368 = load ptr, ptr %48, align 4, !tbaa !94
  %369 = load ptr, ptr %46, align 4, !tbaa !226
  %370 = ptrtoint ptr %368 to i32
  %371 = ptrtoint ptr %369 to i32
  %372 = sub i32 %370, %371
  br label %373

373:                                              ; preds = %367, %364
  %374 = phi i32 [ %372, %367 ], [ 0, %364 ]
  %375 = icmp ult i32 %374, %324
  br i1 %375, label %391, label %376

376:                                              ; preds = %373, %361
  %377 = load i8, ptr %20, align 4, !tbaa !76
  %378 = icmp eq i8 %377, 0
  br i1 %378, label %379, label %388

379:                                              ; preds = %376
  store i32 0, ptr %45, align 4, !tbaa !99
  %380 = load ptr, ptr %46, align 4, !tbaa !226
  %381 = getelementptr inbounds i8, ptr %380, i32 %362
  %382 = load ptr, ptr %47, align 4, !tbaa !95
  %383 = icmp uge ptr %381, %382
  %384 = icmp slt i32 %362, 0
  %385 = or i1 %384, %383
  br i1 %385, label %386, label %387

386:                                              ; preds = %379
  store ptr %382, ptr %48, align 4, !tbaa !94
  store i32 1, ptr %45, align 4, !tbaa !99
  br label %388

387:                                              ; preds = %379
  store ptr %381, ptr %48, align 4, !tbaa !94
  br label %388

388:                                              ; preds = %387, %386, %376
  %389 = call fastcc i32 @vorbis_find_page(ptr noundef %0, ptr noundef nonnull %9, ptr noundef null)
  %390 = icmp eq i32 %389, 0
  br i1 %390, label %471, label %361, !llvm.loop !238

391:                                              ; preds = %373
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %9) #23
  br i1 %366, label %392, label %398

392:                                              ; preds = %391
  %393 = load ptr, ptr %48, align 4, !tbaa !94
  %394 = load ptr, ptr %46, align 4, !tbaa !226
  %395 = ptrtoint ptr %393 to i32
  %396 = ptrtoint ptr %394 to i32
  %397 = sub i32 %395, %396
  br label %398

398:                                              ; preds = %392, %391
  %399 = phi i32 [ %397, %392 ], [ 0, %391 ]
  %400 = load ptr, ptr %48, align 4, !tbaa !94
  %401 = load ptr, ptr %47, align 4, !tbaa !95
  %402 = icmp ult ptr %400, %401
  br i1 %402, label %403, label %425

403:                                              ; preds = %398
  %404 = getelementptr inbounds i8, ptr %400, i32 1
  store ptr %404, ptr %48, align 4, !tbaa !94
  %405 = load i8, ptr %400, align 1, !tbaa !81
  %406 = icmp eq i8 %405, 79
  br i1 %406, label %407, label %426

407:                                              ; preds = %403
  %408 = icmp ult ptr %404, %401
  br i1 %408, label %409, label %425

409:                                              ; preds = %407
  %410 = getelementptr inbounds i8, ptr %400, i32 2
  store ptr %410, ptr %48, align 4, !tbaa !94
  %411 = load i8, ptr %404, align 1, !tbaa !81
  %412 = icmp eq i8 %411, 103
  br i1 %412, label %413, label %426

413:                                              ; preds = %409
  %414 = icmp ult ptr %410, %401
  br i1 %414, label %415, label %425

415:                                              ; preds = %413
  %416 = getelementptr inbounds i8, ptr %400, i32 3
  store ptr %416, ptr %48, align 4, !tbaa !94
  %417 = load i8, ptr %410, align 1, !tbaa !81
  %418 = icmp eq i8 %417, 103
  br i1 %418, label %419, label %426

419:                                              ; preds = %415
  %420 = icmp ult ptr %416, %401
  br i1 %420, label %421, label %425

421:                                              ; preds = %419
  %422 = getelementptr inbounds i8, ptr %400, i32 4
  store ptr %422, ptr %48, align 4, !tbaa !94
  %423 = load i8, ptr %416, align 1, !tbaa !81
  %424 = icmp eq i8 %423, 83
  br i1 %424, label %427, label %426

425:                                              ; preds = %419, %413, %407, %398
  store i32 1, ptr %45, align 4, !tbaa !99
  br label %426

426:                                              ; preds = %425, %421, %415, %409, %403
  store i32 30, ptr %320, align 4
  br label %429

427:                                              ; preds = %421
  %428 = call fastcc i32 @start_page_no_capturepattern(ptr noundef %0)
  br label %429

429:                                              ; preds = %427, %426
  %430 = phi i32 [ %428, %427 ], [ 0, %426 ]
  %431 = icmp eq i32 %430, 0
  br i1 %431, label %472, label %432

432:                                              ; preds = %429
  %433 = load i32, ptr %321, align 4, !tbaa !104
  %434 = add nsw i32 %433, -1
  br label %322, !llvm.loop !239

435:                                              ; preds = %333
  %436 = call i32 @llvm.smin.i32(i32 %323, i32 0)
  br label %437

437:                                              ; preds = %328, %435
  %438 = phi i32 [ %436, %435 ], [ %326, %328 ]
  %439 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 43
  store i32 0, ptr %439, align 4, !tbaa !50
  %440 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  store i32 0, ptr %440, align 4, !tbaa !97
  %441 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 60
  store i32 0, ptr %441, align 4, !tbaa !100
  %442 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  store i32 0, ptr %442, align 4, !tbaa !98
  %443 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  store i8 0, ptr %443, align 4, !tbaa !96
  %444 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 40
  store i32 0, ptr %444, align 4, !tbaa !69
  %445 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 56
  store i32 %438, ptr %445, align 4, !tbaa !91
  %446 = icmp sgt i32 %438, 0
  br i1 %446, label %447, label %463

447:                                              ; preds = %437
  %448 = load ptr, ptr %47, align 4, !tbaa !95
  %449 = load ptr, ptr %48, align 4, !tbaa !94
  br label %450

450:                                              ; preds = %459, %447
  %451 = phi ptr [ %449, %447 ], [ %456, %459 ]
  %452 = phi i32 [ 0, %447 ], [ %460, %459 ]
  %453 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 52, i32 %452
  %454 = load i8, ptr %453, align 1, !tbaa !81
  %455 = zext i8 %454 to i32
  %456 = getelementptr inbounds i8, ptr %451, i32 %455
  %457 = icmp ult ptr %456, %448
  br i1 %457, label %459, label %458

458:                                              ; preds = %450
  store i32 1, ptr %45, align 4, !tbaa !99
  br label %459

459:                                              ; preds = %458, %450
  %460 = add nuw nsw i32 %452, 1
  %461 = icmp eq i32 %460, %438
  br i1 %461, label %462, label %450, !llvm.loop !240

462:                                              ; preds = %459
  store ptr %456, ptr %48, align 4, !tbaa !94
  br label %463

463:                                              ; preds = %462, %437
  %464 = call fastcc i32 @vorbis_pump_first_frame(ptr noundef %0)
  %465 = icmp eq i32 %464, 0
  br i1 %465, label %688, label %466

466:                                              ; preds = %463
  %467 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 42
  %468 = load i32, ptr %467, align 4, !tbaa !51
  %469 = icmp ugt i32 %468, %1
  br i1 %469, label %470, label %503

470:                                              ; preds = %466
  store i32 37, ptr %320, align 4
  br label %688

471:                                              ; preds = %358, %388
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %9) #23
  br label %472

472:                                              ; preds = %65, %216, %211, %241, %429, %471
  %473 = load i8, ptr %20, align 4, !tbaa !76
  %474 = icmp eq i8 %473, 0
  br i1 %474, label %477, label %475

475:                                              ; preds = %472
  %476 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 2, ptr %476, align 4
  br label %500

477:                                              ; preds = %472
  %478 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 13
  %479 = load i32, ptr %478, align 4, !tbaa !227
  store i32 0, ptr %45, align 4, !tbaa !99
  %480 = load ptr, ptr %46, align 4, !tbaa !226
  %481 = getelementptr inbounds i8, ptr %480, i32 %479
  %482 = load ptr, ptr %47, align 4, !tbaa !95
  %483 = icmp uge ptr %481, %482
  %484 = icmp slt i32 %479, 0
  %485 = or i1 %484, %483
  br i1 %485, label %486, label %487

486:                                              ; preds = %477
  store ptr %482, ptr %48, align 4, !tbaa !94
  store i32 1, ptr %45, align 4, !tbaa !99
  br label %488

487:                                              ; preds = %477
  store ptr %481, ptr %48, align 4, !tbaa !94
  br label %488

488:                                              ; preds = %487, %486
  %489 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 40
  store i32 0, ptr %489, align 4, !tbaa !69
  %490 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 55
  store i8 1, ptr %490, align 1, !tbaa !72
  %491 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 56
  store i32 -1, ptr %491, align 4, !tbaa !91
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %6) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %7) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %8) #23
  %492 = call fastcc i32 @vorbis_decode_packet(ptr noundef %0, ptr noundef nonnull %6, ptr noundef nonnull %8, ptr noundef nonnull %7)
  %493 = icmp eq i32 %492, 0
  br i1 %493, label %499, label %494

494:                                              ; preds = %488
  %495 = load i32, ptr %6, align 4, !tbaa !77
  %496 = load i32, ptr %8, align 4, !tbaa !77
  %497 = load i32, ptr %7, align 4, !tbaa !77
  %498 = call fastcc i32 @vorbis_finish_frame(ptr noundef %0, i32 noundef %495, i32 noundef %496, i32 noundef %497)
  br label %499

499:                                              ; preds = %494, %488
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %8) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %7) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %6) #23
  br label %500

500:                                              ; preds = %499, %475
  %501 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 37, ptr %501, align 4
  br label %688

502:                                              ; preds = %104
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %12) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %11) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %10) #23
  br label %688

503:                                              ; preds = %110, %466
  call void @llvm.lifetime.end.p0(i64 12, ptr nonnull %14) #23
  call void @llvm.lifetime.end.p0(i64 12, ptr nonnull %13) #23
  %504 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 43
  %505 = load i32, ptr %504, align 4, !tbaa !50
  %506 = icmp eq i32 %505, 0
  br i1 %506, label %507, label %508

507:                                              ; preds = %503
  call void @__assert_fail(ptr noundef nonnull @.str, ptr noundef nonnull @.str.1, i32 noundef 4890, ptr noundef nonnull @__func__.stb_vorbis_seek_frame) #23
  br label %508

508:                                              ; preds = %503, %507
  %509 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 42
  %510 = load i32, ptr %509, align 4, !tbaa !51
  %511 = icmp ugt i32 %510, %1
  br i1 %511, label %512, label %513

512:                                              ; preds = %508
  call void @__assert_fail(ptr noundef nonnull @.str.2, ptr noundef nonnull @.str.1, i32 noundef 4891, ptr noundef nonnull @__func__.stb_vorbis_seek_frame) #23
  br label %513

513:                                              ; preds = %508, %512
  %514 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 23
  %515 = load i32, ptr %514, align 4, !tbaa !62
  %516 = mul nsw i32 %515, 3
  %517 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 22
  %518 = load i32, ptr %517, align 4, !tbaa !148
  %519 = sub nsw i32 %516, %518
  %520 = ashr i32 %519, 2
  %521 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 34
  %522 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  %523 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  %524 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %525 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %526 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  %527 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 56
  %528 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 51
  %529 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 60
  %530 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 40
  %531 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  %532 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %533 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  %534 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %535 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %536 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  %537 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  br label %538

538:                                              ; preds = %681, %513
  %539 = phi i32 [ undef, %513 ], [ %683, %681 ]
  %540 = load i32, ptr %509, align 4, !tbaa !51
  %541 = icmp ult i32 %540, %1
  br i1 %541, label %542, label %684

542:                                              ; preds = %538
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %15) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %16) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %17) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %18) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %19) #23
  %543 = call fastcc i32 @vorbis_decode_initial(ptr noundef %0, ptr noundef nonnull %15, ptr noundef nonnull %16, ptr noundef nonnull %17, ptr noundef nonnull %18, ptr noundef nonnull %19)
  %544 = icmp eq i32 %543, 0
  br i1 %544, label %630, label %545

545:                                              ; preds = %542
  %546 = load i32, ptr %521, align 4, !tbaa !220
  %547 = add nsw i32 %546, -1
  %548 = icmp slt i32 %546, 1
  br i1 %548, label %601, label %549

549:                                              ; preds = %545
  %550 = icmp slt i32 %546, 16385
  br i1 %550, label %551, label %571

551:                                              ; preds = %549
  %552 = icmp slt i32 %546, 17
  br i1 %552, label %553, label %557

553:                                              ; preds = %551
  %554 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %547
  %555 = load i8, ptr %554, align 1, !tbaa !81
  %556 = sext i8 %555 to i32
  br label %601

557:                                              ; preds = %551
  %558 = icmp slt i32 %546, 513
  br i1 %558, label %559, label %565

559:                                              ; preds = %557
  %560 = ashr i32 %547, 5
  %561 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %560
  %562 = load i8, ptr %561, align 1, !tbaa !81
  %563 = sext i8 %562 to i32
  %564 = add nsw i32 %563, 5
  br label %601

565:                                              ; preds = %557
  %566 = ashr i32 %547, 10
  %567 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %566
  %568 = load i8, ptr %567, align 1, !tbaa !81
  %569 = sext i8 %568 to i32
  %570 = add nsw i32 %569, 10
  br label %601

571:                                              ; preds = %549
  %572 = icmp slt i32 %546, 16777217
  br i1 %572, label %573, label %587

573:                                              ; preds = %571
  %574 = icmp slt i32 %546, 524289
  br i1 %574, label %575, label %581

575:                                              ; preds = %573
  %576 = ashr i32 %547, 15
  %577 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %576
  %578 = load i8, ptr %577, align 1, !tbaa !81
  %579 = sext i8 %578 to i32
  %580 = add nsw i32 %579, 15
  br label %601

581:                                              ; preds = %573
  %582 = ashr i32 %547, 20
  %583 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %582
  %584 = load i8, ptr %583, align 1, !tbaa !81
  %585 = sext i8 %584 to i32
  %586 = add nsw i32 %585, 20
  br label %601

587:                                              ; preds = %571
  %588 = icmp slt i32 %546, 536870913
  br i1 %588, label %589, label %595

589:                                              ; preds = %587
  %590 = ashr i32 %547, 25
  %591 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %590
  %592 = load i8, ptr %591, align 1, !tbaa !81
  %593 = sext i8 %592 to i32
  %594 = add nsw i32 %593, 25
  br label %601

595:                                              ; preds = %587
  %596 = ashr i32 %547, 30
  %597 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %596
  %598 = load i8, ptr %597, align 1, !tbaa !81
  %599 = sext i8 %598 to i32
  %600 = add nsw i32 %599, 30
  br label %601

601:                                              ; preds = %595, %589, %581, %575, %565, %559, %553, %545
  %602 = phi i32 [ %556, %553 ], [ %564, %559 ], [ %570, %565 ], [ %580, %575 ], [ %586, %581 ], [ %594, %589 ], [ %600, %595 ], [ 0, %545 ]
  %603 = load i32, ptr %19, align 4, !tbaa !77
  %604 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 35, i32 %603
  %605 = load i8, ptr %604, align 2, !tbaa !108
  %606 = icmp eq i8 %605, 0
  %607 = select i1 %606, i32 1, i32 3
  %608 = add i32 %602, 7
  %609 = add i32 %608, %607
  %610 = sdiv i32 %609, 8
  %611 = load i8, ptr %522, align 4, !tbaa !96
  %612 = trunc i32 %610 to i8
  %613 = add i8 %611, %612
  store i8 %613, ptr %522, align 4, !tbaa !96
  %614 = load i32, ptr %523, align 4, !tbaa !98
  %615 = sub nsw i32 %614, %610
  store i32 %615, ptr %523, align 4, !tbaa !98
  %616 = sub nsw i32 0, %610
  %617 = load ptr, ptr %524, align 4, !tbaa !94
  %618 = getelementptr inbounds i8, ptr %617, i32 %616
  store ptr %618, ptr %524, align 4, !tbaa !94
  %619 = load ptr, ptr %525, align 4, !tbaa !95
  %620 = icmp ult ptr %618, %619
  br i1 %620, label %622, label %621

621:                                              ; preds = %601
  store i32 1, ptr %526, align 4, !tbaa !99
  br label %622

622:                                              ; preds = %621, %601
  %623 = load i32, ptr %527, align 4, !tbaa !91
  %624 = icmp eq i32 %623, -1
  br i1 %624, label %625, label %627

625:                                              ; preds = %622
  %626 = load i32, ptr %528, align 4, !tbaa !104
  br label %627

627:                                              ; preds = %625, %622
  %628 = phi i32 [ %626, %625 ], [ %623, %622 ]
  %629 = add nsw i32 %628, -1
  store i32 %629, ptr %527, align 4, !tbaa !91
  store i32 0, ptr %529, align 4, !tbaa !100
  br i1 %544, label %630, label %631

630:                                              ; preds = %542, %627
  store i32 37, ptr %537, align 4
  br label %681

631:                                              ; preds = %627
  %632 = load i32, ptr %17, align 4, !tbaa !77
  %633 = load i32, ptr %15, align 4, !tbaa !77
  %634 = sub nsw i32 %632, %633
  %635 = load i32, ptr %509, align 4, !tbaa !51
  %636 = add i32 %635, %634
  %637 = icmp ugt i32 %636, %1
  br i1 %637, label %681, label %638

638:                                              ; preds = %631
  %639 = add i32 %636, %520
  %640 = icmp ugt i32 %639, %1
  br i1 %640, label %641, label %650

641:                                              ; preds = %638
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %3) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %4) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %5) #23
  %642 = call fastcc i32 @vorbis_decode_packet(ptr noundef %0, ptr noundef nonnull %3, ptr noundef nonnull %5, ptr noundef nonnull %4)
  %643 = icmp eq i32 %642, 0
  br i1 %643, label %649, label %644

644:                                              ; preds = %641
  %645 = load i32, ptr %3, align 4, !tbaa !77
  %646 = load i32, ptr %5, align 4, !tbaa !77
  %647 = load i32, ptr %4, align 4, !tbaa !77
  %648 = call fastcc i32 @vorbis_finish_frame(ptr noundef %0, i32 noundef %645, i32 noundef %646, i32 noundef %647)
  br label %649

649:                                              ; preds = %641, %644
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %5) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %4) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %3) #23
  br label %681

650:                                              ; preds = %638
  store i32 %636, ptr %509, align 4, !tbaa !51
  store i32 0, ptr %530, align 4, !tbaa !69
  %651 = call fastcc i32 @maybe_start_packet(ptr noundef %0)
  br label %652

652:                                              ; preds = %678, %650
  %653 = load i8, ptr %531, align 4, !tbaa !96
  %654 = icmp eq i8 %653, 0
  br i1 %654, label %655, label %661

655:                                              ; preds = %652
  %656 = load i32, ptr %532, align 4, !tbaa !97
  %657 = icmp eq i32 %656, 0
  br i1 %657, label %658, label %678

658:                                              ; preds = %655
  %659 = call fastcc i32 @next_segment(ptr noundef %0)
  %660 = icmp eq i32 %659, 0
  br i1 %660, label %678, label %661

661:                                              ; preds = %658, %652
  %662 = load i8, ptr %531, align 4, !tbaa !96
  %663 = icmp eq i8 %662, 0
  br i1 %663, label %664, label %665

664:                                              ; preds = %661
  call void @__assert_fail(ptr noundef nonnull @.str.7, ptr noundef nonnull @.str.1, i32 noundef 1569, ptr noundef nonnull @__func__.get8_packet_raw) #23
  br label %665

665:                                              ; preds = %664, %661
  %666 = load i8, ptr %531, align 4, !tbaa !96
  %667 = add i8 %666, -1
  store i8 %667, ptr %531, align 4, !tbaa !96
  %668 = load i32, ptr %533, align 4, !tbaa !98
  %669 = add nsw i32 %668, 1
  store i32 %669, ptr %533, align 4, !tbaa !98
  %670 = load ptr, ptr %534, align 4, !tbaa !94
  %671 = load ptr, ptr %535, align 4, !tbaa !95
  %672 = icmp ult ptr %670, %671
  br i1 %672, label %674, label %673

673:                                              ; preds = %665
  store i32 1, ptr %536, align 4, !tbaa !99
  br label %678

674:                                              ; preds = %665
  %675 = getelementptr inbounds i8, ptr %670, i32 1
  store ptr %675, ptr %534, align 4, !tbaa !94
  %676 = load i8, ptr %670, align 1, !tbaa !81
  %677 = zext i8 %676 to i32
  br label %678

678:                                              ; preds = %674, %673, %658, %655
  %679 = phi i32 [ -1, %655 ], [ -1, %658 ], [ 0, %673 ], [ %677, %674 ]
  %680 = icmp eq i32 %679, -1
  br i1 %680, label %681, label %652, !llvm.loop !143

681:                                              ; preds = %678, %649, %631, %630
  %682 = phi i1 [ false, %630 ], [ false, %631 ], [ true, %649 ], [ true, %678 ]
  %683 = phi i32 [ 0, %630 ], [ 1, %631 ], [ %539, %649 ], [ %539, %678 ]
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %19) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %18) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %17) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %16) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %15) #23
  br i1 %682, label %538, label %689, !llvm.loop !241

684:                                              ; preds = %538
  %685 = icmp eq i32 %540, %1
  br i1 %685, label %689, label %686

686:                                              ; preds = %684
  %687 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 37, ptr %687, align 4
  br label %689

688:                                              ; preds = %500, %470, %463, %310, %118, %91, %32, %28, %502
  call void @llvm.lifetime.end.p0(i64 12, ptr nonnull %14) #23
  call void @llvm.lifetime.end.p0(i64 12, ptr nonnull %13) #23
  br label %689

689:                                              ; preds = %681, %688, %684, %686, %23
  %690 = phi i32 [ 0, %23 ], [ 0, %686 ], [ 1, %684 ], [ 0, %688 ], [ %683, %681 ]
  ret i32 %690
}

declare void @__assert_fail(ptr noundef, ptr noundef, i32 noundef, ptr noundef) local_unnamed_addr #8

; Function Attrs: nounwind
define internal fastcc i32 @vorbis_pump_first_frame(ptr noundef %0) unnamed_addr #0 {
  %2 = alloca i32, align 4
  %3 = alloca i32, align 4
  %4 = alloca i32, align 4
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %2) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %3) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %4) #23
  %5 = call fastcc i32 @vorbis_decode_packet(ptr noundef %0, ptr noundef nonnull %2, ptr noundef nonnull %4, ptr noundef nonnull %3)
  %6 = icmp eq i32 %5, 0
  br i1 %6, label %12, label %7

7:                                                ; preds = %1
  %8 = load i32, ptr %2, align 4, !tbaa !77
  %9 = load i32, ptr %4, align 4, !tbaa !77
  %10 = load i32, ptr %3, align 4, !tbaa !77
  %11 = tail call fastcc i32 @vorbis_finish_frame(ptr noundef %0, i32 noundef %8, i32 noundef %9, i32 noundef %10)
  br label %12

12:                                               ; preds = %7, %1
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %4) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %3) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %2) #23
  ret i32 %5
}

; Function Attrs: nofree nosync nounwind
define internal fastcc i32 @maybe_start_packet(ptr noundef %0) unnamed_addr #6 {
  %2 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 56
  %3 = load i32, ptr %2, align 4, !tbaa !91
  %4 = icmp eq i32 %3, -1
  br i1 %4, label %5, label %67

5:                                                ; preds = %1
  %6 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %7 = load ptr, ptr %6, align 4, !tbaa !94
  %8 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %9 = load ptr, ptr %8, align 4, !tbaa !95
  %10 = icmp ult ptr %7, %9
  br i1 %10, label %13, label %11

11:                                               ; preds = %5
  %12 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %12, align 4, !tbaa !99
  br label %16

13:                                               ; preds = %5
  %14 = getelementptr inbounds i8, ptr %7, i32 1
  store ptr %14, ptr %6, align 4, !tbaa !94
  %15 = load i8, ptr %7, align 1, !tbaa !81
  br label %16

16:                                               ; preds = %11, %13
  %17 = phi i8 [ 0, %11 ], [ %15, %13 ]
  %18 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  %19 = load i32, ptr %18, align 4, !tbaa !99
  %20 = icmp eq i32 %19, 0
  br i1 %20, label %21, label %69

21:                                               ; preds = %16
  %22 = icmp eq i8 %17, 79
  br i1 %22, label %25, label %23

23:                                               ; preds = %21
  %24 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 30, ptr %24, align 4
  br label %69

25:                                               ; preds = %21
  %26 = load ptr, ptr %6, align 4, !tbaa !94
  %27 = icmp ult ptr %26, %9
  br i1 %27, label %29, label %28

28:                                               ; preds = %25
  store i32 1, ptr %18, align 4, !tbaa !99
  br label %33

29:                                               ; preds = %25
  %30 = getelementptr inbounds i8, ptr %26, i32 1
  store ptr %30, ptr %6, align 4, !tbaa !94
  %31 = load i8, ptr %26, align 1, !tbaa !81
  %32 = icmp eq i8 %31, 103
  br i1 %32, label %35, label %33

33:                                               ; preds = %28, %29
  %34 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 30, ptr %34, align 4
  br label %69

35:                                               ; preds = %29
  %36 = load ptr, ptr %6, align 4, !tbaa !94
  %37 = icmp ult ptr %36, %9
  br i1 %37, label %39, label %38

38:                                               ; preds = %35
  store i32 1, ptr %18, align 4, !tbaa !99
  br label %43

39:                                               ; preds = %35
  %40 = getelementptr inbounds i8, ptr %36, i32 1
  store ptr %40, ptr %6, align 4, !tbaa !94
  %41 = load i8, ptr %36, align 1, !tbaa !81
  %42 = icmp eq i8 %41, 103
  br i1 %42, label %45, label %43

43:                                               ; preds = %38, %39
  %44 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 30, ptr %44, align 4
  br label %69

45:                                               ; preds = %39
  %46 = load ptr, ptr %6, align 4, !tbaa !94
  %47 = icmp ult ptr %46, %9
  br i1 %47, label %49, label %48

48:                                               ; preds = %45
  store i32 1, ptr %18, align 4, !tbaa !99
  br label %53

49:                                               ; preds = %45
  %50 = getelementptr inbounds i8, ptr %46, i32 1
  store ptr %50, ptr %6, align 4, !tbaa !94
  %51 = load i8, ptr %46, align 1, !tbaa !81
  %52 = icmp eq i8 %51, 83
  br i1 %52, label %55, label %53

53:                                               ; preds = %48, %49
  %54 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 30, ptr %54, align 4
  br label %69

55:                                               ; preds = %49
  %56 = tail call fastcc i32 @start_page_no_capturepattern(ptr noundef %0)
  %57 = icmp eq i32 %56, 0
  br i1 %57, label %69, label %58

58:                                               ; preds = %55
  %59 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 53
  %60 = load i8, ptr %59, align 1, !tbaa !146
  %61 = and i8 %60, 1
  %62 = icmp eq i8 %61, 0
  br i1 %62, label %67, label %63

63:                                               ; preds = %58
  %64 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  store i32 0, ptr %64, align 4, !tbaa !97
  %65 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  store i8 0, ptr %65, align 4, !tbaa !96
  %66 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 32, ptr %66, align 4
  br label %69

67:                                               ; preds = %58, %1
  %68 = tail call fastcc i32 @start_packet(ptr noundef %0)
  br label %69

69:                                               ; preds = %23, %33, %43, %53, %63, %16, %55, %67
  %70 = phi i32 [ %68, %67 ], [ 0, %55 ], [ 0, %16 ], [ 0, %63 ], [ 0, %53 ], [ 0, %43 ], [ 0, %33 ], [ 0, %23 ]
  ret i32 %70
}

; Function Attrs: nounwind
define internal fastcc void @flush_packet(ptr noundef %0) unnamed_addr #0 {
  %2 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  %3 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %4 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  %5 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %6 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %7 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  br label %8

8:                                                ; preds = %34, %1
  %9 = load i8, ptr %2, align 4, !tbaa !96
  %10 = icmp eq i8 %9, 0
  br i1 %10, label %11, label %17

11:                                               ; preds = %8
  %12 = load i32, ptr %3, align 4, !tbaa !97
  %13 = icmp eq i32 %12, 0
  br i1 %13, label %14, label %34

14:                                               ; preds = %11
  %15 = tail call fastcc i32 @next_segment(ptr noundef %0)
  %16 = icmp eq i32 %15, 0
  br i1 %16, label %34, label %17

17:                                               ; preds = %14, %8
  %18 = load i8, ptr %2, align 4, !tbaa !96
  %19 = icmp eq i8 %18, 0
  br i1 %19, label %20, label %21

20:                                               ; preds = %17
  tail call void @__assert_fail(ptr noundef nonnull @.str.7, ptr noundef nonnull @.str.1, i32 noundef 1569, ptr noundef nonnull @__func__.get8_packet_raw) #23
  br label %21

21:                                               ; preds = %20, %17
  %22 = load i8, ptr %2, align 4, !tbaa !96
  %23 = add i8 %22, -1
  store i8 %23, ptr %2, align 4, !tbaa !96
  %24 = load i32, ptr %4, align 4, !tbaa !98
  %25 = add nsw i32 %24, 1
  store i32 %25, ptr %4, align 4, !tbaa !98
  %26 = load ptr, ptr %5, align 4, !tbaa !94
  %27 = load ptr, ptr %6, align 4, !tbaa !95
  %28 = icmp ult ptr %26, %27
  br i1 %28, label %30, label %29

29:                                               ; preds = %21
  store i32 1, ptr %7, align 4, !tbaa !99
  br label %34

30:                                               ; preds = %21
  %31 = getelementptr inbounds i8, ptr %26, i32 1
  store ptr %31, ptr %5, align 4, !tbaa !94
  %32 = load i8, ptr %26, align 1, !tbaa !81
  %33 = zext i8 %32 to i32
  br label %34

34:                                               ; preds = %11, %14, %29, %30
  %35 = phi i32 [ -1, %11 ], [ -1, %14 ], [ 0, %29 ], [ %33, %30 ]
  %36 = icmp eq i32 %35, -1
  br i1 %36, label %37, label %8, !llvm.loop !143

37:                                               ; preds = %34
  ret void
}

; Function Attrs: nounwind
define dso_local i32 @stb_vorbis_seek(ptr noundef %0, i32 noundef %1) local_unnamed_addr #0 {
  %3 = alloca i32, align 4
  %4 = alloca i32, align 4
  %5 = alloca i32, align 4
  %6 = tail call i32 @stb_vorbis_seek_frame(ptr noundef %0, i32 noundef %1)
  %7 = icmp eq i32 %6, 0
  br i1 %7, label %59, label %8

8:                                                ; preds = %2
  %9 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 42
  %10 = load i32, ptr %9, align 4, !tbaa !51
  %11 = icmp eq i32 %10, %1
  br i1 %11, label %59, label %12

12:                                               ; preds = %8
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %3) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %4) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %5) #23
  %13 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 12
  %14 = load i8, ptr %13, align 4, !tbaa !76
  %15 = icmp eq i8 %14, 0
  br i1 %15, label %18, label %16

16:                                               ; preds = %12
  %17 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 2, ptr %17, align 4
  br label %44

18:                                               ; preds = %12
  %19 = call fastcc i32 @vorbis_decode_packet(ptr noundef %0, ptr noundef nonnull %3, ptr noundef nonnull %5, ptr noundef nonnull %4)
  %20 = icmp eq i32 %19, 0
  br i1 %20, label %21, label %24

21:                                               ; preds = %18
  %22 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 69
  store i32 0, ptr %22, align 4, !tbaa !75
  %23 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 68
  store i32 0, ptr %23, align 4, !tbaa !74
  br label %44

24:                                               ; preds = %18
  %25 = load i32, ptr %3, align 4, !tbaa !77
  %26 = load i32, ptr %5, align 4, !tbaa !77
  %27 = load i32, ptr %4, align 4, !tbaa !77
  %28 = tail call fastcc i32 @vorbis_finish_frame(ptr noundef %0, i32 noundef %25, i32 noundef %26, i32 noundef %27)
  store i32 %28, ptr %3, align 4, !tbaa !77
  %29 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 1
  %30 = load i32, ptr %29, align 4, !tbaa !47
  %31 = icmp sgt i32 %30, 0
  br i1 %31, label %32, label %40

32:                                               ; preds = %24, %32
  %33 = phi i32 [ %38, %32 ], [ 0, %24 ]
  %34 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 37, i32 %33
  %35 = load ptr, ptr %34, align 4, !tbaa !17
  %36 = getelementptr inbounds float, ptr %35, i32 %26
  %37 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 38, i32 %33
  store ptr %36, ptr %37, align 4, !tbaa !17
  %38 = add nuw nsw i32 %33, 1
  %39 = icmp eq i32 %38, %30
  br i1 %39, label %40, label %32, !llvm.loop !242

40:                                               ; preds = %32, %24
  %41 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 68
  store i32 %26, ptr %41, align 4, !tbaa !74
  %42 = add nsw i32 %28, %26
  %43 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 69
  store i32 %42, ptr %43, align 4, !tbaa !75
  br label %44

44:                                               ; preds = %16, %21, %40
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %5) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %4) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %3) #23
  %45 = icmp ult i32 %10, %1
  br i1 %45, label %47, label %46

46:                                               ; preds = %44
  tail call void @__assert_fail(ptr noundef nonnull @.str.3, ptr noundef nonnull @.str.1, i32 noundef 4928, ptr noundef nonnull @__func__.stb_vorbis_seek) #23
  br label %47

47:                                               ; preds = %44, %46
  %48 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 68
  %49 = load i32, ptr %48, align 4, !tbaa !74
  %50 = sub i32 %1, %10
  %51 = add nsw i32 %49, %50
  %52 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 69
  %53 = load i32, ptr %52, align 4, !tbaa !75
  %54 = icmp sgt i32 %51, %53
  br i1 %54, label %55, label %56

55:                                               ; preds = %47
  tail call void @__assert_fail(ptr noundef nonnull @.str.4, ptr noundef nonnull @.str.1, i32 noundef 4929, ptr noundef nonnull @__func__.stb_vorbis_seek) #23
  br label %56

56:                                               ; preds = %47, %55
  %57 = load i32, ptr %48, align 4, !tbaa !74
  %58 = add i32 %57, %50
  store i32 %58, ptr %48, align 4, !tbaa !74
  br label %59

59:                                               ; preds = %8, %56, %2
  %60 = phi i32 [ 0, %2 ], [ 1, %56 ], [ 1, %8 ]
  ret i32 %60
}

; Function Attrs: nounwind
define dso_local i32 @stb_vorbis_get_frame_float(ptr noundef %0, ptr noundef writeonly %1, ptr noundef writeonly %2) local_unnamed_addr #0 {
  %4 = alloca i32, align 4
  %5 = alloca i32, align 4
  %6 = alloca i32, align 4
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %4) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %5) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %6) #23
  %7 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 12
  %8 = load i8, ptr %7, align 4, !tbaa !76
  %9 = icmp eq i8 %8, 0
  br i1 %9, label %12, label %10

10:                                               ; preds = %3
  %11 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 2, ptr %11, align 4
  br label %44

12:                                               ; preds = %3
  %13 = call fastcc i32 @vorbis_decode_packet(ptr noundef %0, ptr noundef nonnull %4, ptr noundef nonnull %6, ptr noundef nonnull %5)
  %14 = icmp eq i32 %13, 0
  br i1 %14, label %15, label %18

15:                                               ; preds = %12
  %16 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 69
  store i32 0, ptr %16, align 4, !tbaa !75
  %17 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 68
  store i32 0, ptr %17, align 4, !tbaa !74
  br label %44

18:                                               ; preds = %12
  %19 = load i32, ptr %4, align 4, !tbaa !77
  %20 = load i32, ptr %6, align 4, !tbaa !77
  %21 = load i32, ptr %5, align 4, !tbaa !77
  %22 = tail call fastcc i32 @vorbis_finish_frame(ptr noundef %0, i32 noundef %19, i32 noundef %20, i32 noundef %21)
  store i32 %22, ptr %4, align 4, !tbaa !77
  %23 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 1
  %24 = load i32, ptr %23, align 4, !tbaa !47
  %25 = icmp sgt i32 %24, 0
  br i1 %25, label %26, label %34

26:                                               ; preds = %18, %26
  %27 = phi i32 [ %32, %26 ], [ 0, %18 ]
  %28 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 37, i32 %27
  %29 = load ptr, ptr %28, align 4, !tbaa !17
  %30 = getelementptr inbounds float, ptr %29, i32 %20
  %31 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 38, i32 %27
  store ptr %30, ptr %31, align 4, !tbaa !17
  %32 = add nuw nsw i32 %27, 1
  %33 = icmp eq i32 %32, %24
  br i1 %33, label %34, label %26, !llvm.loop !242

34:                                               ; preds = %26, %18
  %35 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 68
  store i32 %20, ptr %35, align 4, !tbaa !74
  %36 = add nsw i32 %22, %20
  %37 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 69
  store i32 %36, ptr %37, align 4, !tbaa !75
  %38 = icmp eq ptr %1, null
  br i1 %38, label %40, label %39

39:                                               ; preds = %34
  store i32 %24, ptr %1, align 4, !tbaa !77
  br label %40

40:                                               ; preds = %39, %34
  %41 = icmp eq ptr %2, null
  br i1 %41, label %44, label %42

42:                                               ; preds = %40
  %43 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 38
  store ptr %43, ptr %2, align 4, !tbaa !17
  br label %44

44:                                               ; preds = %40, %42, %15, %10
  %45 = phi i32 [ 0, %10 ], [ 0, %15 ], [ %22, %42 ], [ %22, %40 ]
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %6) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %5) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %4) #23
  ret i32 %45
}

; Function Attrs: nounwind
define dso_local i32 @stb_vorbis_seek_start(ptr noundef %0) local_unnamed_addr #0 {
  %2 = alloca i32, align 4
  %3 = alloca i32, align 4
  %4 = alloca i32, align 4
  %5 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 12
  %6 = load i8, ptr %5, align 4, !tbaa !76
  %7 = icmp eq i8 %6, 0
  br i1 %7, label %10, label %8

8:                                                ; preds = %1
  %9 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 2, ptr %9, align 4
  br label %37

10:                                               ; preds = %1
  %11 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 13
  %12 = load i32, ptr %11, align 4, !tbaa !227
  %13 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 0, ptr %13, align 4, !tbaa !99
  %14 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 9
  %15 = load ptr, ptr %14, align 4, !tbaa !226
  %16 = getelementptr inbounds i8, ptr %15, i32 %12
  %17 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %18 = load ptr, ptr %17, align 4, !tbaa !95
  %19 = icmp uge ptr %16, %18
  %20 = icmp slt i32 %12, 0
  %21 = or i1 %20, %19
  %22 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  br i1 %21, label %23, label %24

23:                                               ; preds = %10
  store ptr %18, ptr %22, align 4, !tbaa !94
  store i32 1, ptr %13, align 4, !tbaa !99
  br label %25

24:                                               ; preds = %10
  store ptr %16, ptr %22, align 4, !tbaa !94
  br label %25

25:                                               ; preds = %23, %24
  %26 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 40
  store i32 0, ptr %26, align 4, !tbaa !69
  %27 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 55
  store i8 1, ptr %27, align 1, !tbaa !72
  %28 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 56
  store i32 -1, ptr %28, align 4, !tbaa !91
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %2) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %3) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %4) #23
  %29 = call fastcc i32 @vorbis_decode_packet(ptr noundef %0, ptr noundef nonnull %2, ptr noundef nonnull %4, ptr noundef nonnull %3)
  %30 = icmp eq i32 %29, 0
  br i1 %30, label %36, label %31

31:                                               ; preds = %25
  %32 = load i32, ptr %2, align 4, !tbaa !77
  %33 = load i32, ptr %4, align 4, !tbaa !77
  %34 = load i32, ptr %3, align 4, !tbaa !77
  %35 = tail call fastcc i32 @vorbis_finish_frame(ptr noundef %0, i32 noundef %32, i32 noundef %33, i32 noundef %34)
  br label %36

36:                                               ; preds = %25, %31
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %4) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %3) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %2) #23
  br label %37

37:                                               ; preds = %36, %8
  %38 = phi i32 [ 0, %8 ], [ %29, %36 ]
  ret i32 %38
}

; Function Attrs: nofree nosync nounwind
define dso_local i32 @stb_vorbis_stream_length_in_samples(ptr noundef %0) local_unnamed_addr #6 {
  %2 = alloca i32, align 4
  %3 = alloca i32, align 4
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %2) #23
  %4 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 12
  %5 = load i8, ptr %4, align 4, !tbaa !76
  %6 = icmp eq i8 %5, 0
  br i1 %6, label %9, label %7

7:                                                ; preds = %1
  %8 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 2, ptr %8, align 4
  br label %257

9:                                                ; preds = %1
  %10 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 36
  %11 = load i32, ptr %10, align 4, !tbaa !243
  %12 = icmp eq i32 %11, 0
  br i1 %12, label %13, label %253

13:                                               ; preds = %9
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %3) #23
  %14 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %15 = load ptr, ptr %14, align 4, !tbaa !94
  %16 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 9
  %17 = load ptr, ptr %16, align 4, !tbaa !226
  %18 = ptrtoint ptr %15 to i32
  %19 = ptrtoint ptr %17 to i32
  %20 = sub i32 %18, %19
  %21 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 11
  %22 = load i32, ptr %21, align 4, !tbaa !244
  %23 = icmp ugt i32 %22, 65535
  br i1 %23, label %24, label %29

24:                                               ; preds = %13
  %25 = add i32 %22, -65536
  %26 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 13
  %27 = load i32, ptr %26, align 4, !tbaa !227
  %28 = icmp ult i32 %25, %27
  br i1 %28, label %29, label %32

29:                                               ; preds = %24, %13
  %30 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 13
  %31 = load i32, ptr %30, align 4, !tbaa !227
  br label %32

32:                                               ; preds = %29, %24
  %33 = phi i32 [ %31, %29 ], [ %25, %24 ]
  %34 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 0, ptr %34, align 4, !tbaa !99
  %35 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 9
  %36 = load ptr, ptr %35, align 4, !tbaa !226
  %37 = getelementptr inbounds i8, ptr %36, i32 %33
  %38 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %39 = load ptr, ptr %38, align 4, !tbaa !95
  %40 = icmp uge ptr %37, %39
  %41 = icmp slt i32 %33, 0
  %42 = or i1 %41, %40
  %43 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  br i1 %42, label %44, label %45

44:                                               ; preds = %32
  store ptr %39, ptr %43, align 4, !tbaa !94
  store i32 1, ptr %34, align 4, !tbaa !99
  br label %46

45:                                               ; preds = %32
  store ptr %37, ptr %43, align 4, !tbaa !94
  br label %46

46:                                               ; preds = %44, %45
  %47 = call fastcc i32 @vorbis_find_page(ptr noundef %0, ptr noundef nonnull %2, ptr noundef nonnull %3)
  %48 = icmp eq i32 %47, 0
  br i1 %48, label %49, label %51

49:                                               ; preds = %46
  %50 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 36, ptr %50, align 4, !tbaa !68
  store i32 -1, ptr %10, align 4, !tbaa !243
  br label %236

51:                                               ; preds = %46
  %52 = load i8, ptr %4, align 4, !tbaa !76
  %53 = icmp eq i8 %52, 0
  br i1 %53, label %54, label %62

54:                                               ; preds = %51
  %55 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %56 = load ptr, ptr %55, align 4, !tbaa !94
  %57 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 9
  %58 = load ptr, ptr %57, align 4, !tbaa !226
  %59 = ptrtoint ptr %56 to i32
  %60 = ptrtoint ptr %58 to i32
  %61 = sub i32 %59, %60
  br label %62

62:                                               ; preds = %51, %54
  %63 = phi i32 [ %61, %54 ], [ 0, %51 ]
  %64 = load i32, ptr %3, align 4, !tbaa !77
  %65 = icmp eq i32 %64, 0
  br i1 %65, label %66, label %104

66:                                               ; preds = %62
  %67 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  %68 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 9
  %69 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %70 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %71 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %72 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %73 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 9
  br label %74

74:                                               ; preds = %66, %100
  %75 = phi i32 [ %63, %66 ], [ %101, %100 ]
  %76 = load i8, ptr %4, align 4, !tbaa !76
  %77 = icmp eq i8 %76, 0
  br i1 %77, label %78, label %88

78:                                               ; preds = %74
  %79 = load i32, ptr %2, align 4, !tbaa !77
  store i32 0, ptr %67, align 4, !tbaa !99
  %80 = load ptr, ptr %68, align 4, !tbaa !226
  %81 = getelementptr inbounds i8, ptr %80, i32 %79
  %82 = load ptr, ptr %69, align 4, !tbaa !95
  %83 = icmp uge ptr %81, %82
  %84 = icmp slt i32 %79, 0
  %85 = or i1 %84, %83
  br i1 %85, label %86, label %87

86:                                               ; preds = %78
  store ptr %82, ptr %71, align 4, !tbaa !94
  store i32 1, ptr %67, align 4, !tbaa !99
  br label %88

87:                                               ; preds = %78
  store ptr %81, ptr %70, align 4, !tbaa !94
  br label %88

88:                                               ; preds = %74, %86, %87
  %89 = call fastcc i32 @vorbis_find_page(ptr noundef %0, ptr noundef nonnull %2, ptr noundef nonnull %3)
  %90 = icmp eq i32 %89, 0
  br i1 %90, label %104, label %91

91:                                               ; preds = %88
  %92 = load i8, ptr %4, align 4, !tbaa !76
  %93 = icmp eq i8 %92, 0
  br i1 %93, label %94, label %100

94:                                               ; preds = %91
  %95 = load ptr, ptr %72, align 4, !tbaa !94
  %96 = load ptr, ptr %73, align 4, !tbaa !226
  %97 = ptrtoint ptr %95 to i32
  %98 = ptrtoint ptr %96 to i32
  %99 = sub i32 %97, %98
  br label %100

100:                                              ; preds = %91, %94
  %101 = phi i32 [ %99, %94 ], [ 0, %91 ]
  %102 = load i32, ptr %3, align 4, !tbaa !77
  %103 = icmp eq i32 %102, 0
  br i1 %103, label %74, label %104, !llvm.loop !245

104:                                              ; preds = %100, %88, %62
  %105 = phi i32 [ %63, %62 ], [ %101, %100 ], [ %75, %88 ]
  %106 = load i8, ptr %4, align 4, !tbaa !76
  %107 = icmp eq i8 %106, 0
  br i1 %107, label %108, label %121

108:                                              ; preds = %104
  %109 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 0, ptr %109, align 4, !tbaa !99
  %110 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 9
  %111 = load ptr, ptr %110, align 4, !tbaa !226
  %112 = getelementptr inbounds i8, ptr %111, i32 %105
  %113 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %114 = load ptr, ptr %113, align 4, !tbaa !95
  %115 = icmp uge ptr %112, %114
  %116 = icmp slt i32 %105, 0
  %117 = or i1 %116, %115
  %118 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  br i1 %117, label %119, label %120

119:                                              ; preds = %108
  store ptr %114, ptr %118, align 4, !tbaa !94
  store i32 1, ptr %109, align 4, !tbaa !99
  br label %121

120:                                              ; preds = %108
  store ptr %112, ptr %118, align 4, !tbaa !94
  br label %121

121:                                              ; preds = %104, %119, %120
  %122 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %123 = load ptr, ptr %122, align 4, !tbaa !94
  %124 = getelementptr inbounds i8, ptr %123, i32 6
  %125 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %126 = load ptr, ptr %125, align 4, !tbaa !95
  %127 = icmp ugt ptr %124, %126
  br i1 %127, label %128, label %130

128:                                              ; preds = %121
  %129 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %129, align 4, !tbaa !99
  br label %131

130:                                              ; preds = %121
  store ptr %124, ptr %122, align 4, !tbaa !94
  br label %131

131:                                              ; preds = %128, %130
  %132 = load ptr, ptr %122, align 4, !tbaa !94
  %133 = icmp ult ptr %132, %126
  br i1 %133, label %136, label %134

134:                                              ; preds = %131
  %135 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %135, align 4, !tbaa !99
  br label %140

136:                                              ; preds = %131
  %137 = getelementptr inbounds i8, ptr %132, i32 1
  store ptr %137, ptr %122, align 4, !tbaa !94
  %138 = load i8, ptr %132, align 1, !tbaa !81
  %139 = zext i8 %138 to i32
  br label %140

140:                                              ; preds = %136, %134
  %141 = phi i32 [ 0, %134 ], [ %139, %136 ]
  %142 = load ptr, ptr %122, align 4, !tbaa !94
  %143 = icmp ult ptr %142, %126
  br i1 %143, label %146, label %144

144:                                              ; preds = %140
  %145 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %145, align 4, !tbaa !99
  br label %151

146:                                              ; preds = %140
  %147 = getelementptr inbounds i8, ptr %142, i32 1
  store ptr %147, ptr %122, align 4, !tbaa !94
  %148 = load i8, ptr %142, align 1, !tbaa !81
  %149 = zext i8 %148 to i32
  %150 = shl nuw nsw i32 %149, 8
  br label %151

151:                                              ; preds = %146, %144
  %152 = phi i32 [ 0, %144 ], [ %150, %146 ]
  %153 = load ptr, ptr %122, align 4, !tbaa !94
  %154 = icmp ult ptr %153, %126
  br i1 %154, label %157, label %155

155:                                              ; preds = %151
  %156 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %156, align 4, !tbaa !99
  br label %162

157:                                              ; preds = %151
  %158 = getelementptr inbounds i8, ptr %153, i32 1
  store ptr %158, ptr %122, align 4, !tbaa !94
  %159 = load i8, ptr %153, align 1, !tbaa !81
  %160 = zext i8 %159 to i32
  %161 = shl nuw nsw i32 %160, 16
  br label %162

162:                                              ; preds = %157, %155
  %163 = phi i32 [ 0, %155 ], [ %161, %157 ]
  %164 = load ptr, ptr %122, align 4, !tbaa !94
  %165 = icmp ult ptr %164, %126
  br i1 %165, label %168, label %166

166:                                              ; preds = %162
  %167 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %167, align 4, !tbaa !99
  br label %173

168:                                              ; preds = %162
  %169 = getelementptr inbounds i8, ptr %164, i32 1
  store ptr %169, ptr %122, align 4, !tbaa !94
  %170 = load i8, ptr %164, align 1, !tbaa !81
  %171 = zext i8 %170 to i32
  %172 = shl nuw i32 %171, 24
  br label %173

173:                                              ; preds = %166, %168
  %174 = phi i32 [ 0, %166 ], [ %172, %168 ]
  %175 = or i32 %152, %141
  %176 = or i32 %175, %163
  %177 = or i32 %176, %174
  %178 = load ptr, ptr %122, align 4, !tbaa !94
  %179 = icmp ult ptr %178, %126
  br i1 %179, label %182, label %180

180:                                              ; preds = %173
  %181 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %181, align 4, !tbaa !99
  br label %186

182:                                              ; preds = %173
  %183 = getelementptr inbounds i8, ptr %178, i32 1
  store ptr %183, ptr %122, align 4, !tbaa !94
  %184 = load i8, ptr %178, align 1, !tbaa !81
  %185 = zext i8 %184 to i32
  br label %186

186:                                              ; preds = %182, %180
  %187 = phi i32 [ 0, %180 ], [ %185, %182 ]
  %188 = load ptr, ptr %122, align 4, !tbaa !94
  %189 = icmp ult ptr %188, %126
  br i1 %189, label %192, label %190

190:                                              ; preds = %186
  %191 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %191, align 4, !tbaa !99
  br label %197

192:                                              ; preds = %186
  %193 = getelementptr inbounds i8, ptr %188, i32 1
  store ptr %193, ptr %122, align 4, !tbaa !94
  %194 = load i8, ptr %188, align 1, !tbaa !81
  %195 = zext i8 %194 to i32
  %196 = shl nuw nsw i32 %195, 8
  br label %197

197:                                              ; preds = %192, %190
  %198 = phi i32 [ 0, %190 ], [ %196, %192 ]
  %199 = load ptr, ptr %122, align 4, !tbaa !94
  %200 = icmp ult ptr %199, %126
  br i1 %200, label %203, label %201

201:                                              ; preds = %197
  %202 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %202, align 4, !tbaa !99
  br label %208

203:                                              ; preds = %197
  %204 = getelementptr inbounds i8, ptr %199, i32 1
  store ptr %204, ptr %122, align 4, !tbaa !94
  %205 = load i8, ptr %199, align 1, !tbaa !81
  %206 = zext i8 %205 to i32
  %207 = shl nuw nsw i32 %206, 16
  br label %208

208:                                              ; preds = %203, %201
  %209 = phi i32 [ 0, %201 ], [ %207, %203 ]
  %210 = load ptr, ptr %122, align 4, !tbaa !94
  %211 = icmp ult ptr %210, %126
  br i1 %211, label %214, label %212

212:                                              ; preds = %208
  %213 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %213, align 4, !tbaa !99
  br label %219

214:                                              ; preds = %208
  %215 = getelementptr inbounds i8, ptr %210, i32 1
  store ptr %215, ptr %122, align 4, !tbaa !94
  %216 = load i8, ptr %210, align 1, !tbaa !81
  %217 = zext i8 %216 to i32
  %218 = shl nuw i32 %217, 24
  br label %219

219:                                              ; preds = %212, %214
  %220 = phi i32 [ 0, %212 ], [ %218, %214 ]
  %221 = or i32 %198, %187
  %222 = or i32 %221, %209
  %223 = or i32 %222, %220
  %224 = icmp eq i32 %177, -1
  %225 = icmp eq i32 %223, -1
  %226 = select i1 %224, i1 %225, i1 false
  br i1 %226, label %227, label %229

227:                                              ; preds = %219
  %228 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 36, ptr %228, align 4, !tbaa !68
  store i32 -1, ptr %10, align 4, !tbaa !243
  br label %236

229:                                              ; preds = %219
  %230 = icmp eq i32 %223, 0
  %231 = select i1 %230, i32 %177, i32 -2
  store i32 %231, ptr %10, align 4, !tbaa !243
  %232 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 15
  store i32 %105, ptr %232, align 4, !tbaa !246
  %233 = load i32, ptr %2, align 4, !tbaa !77
  %234 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 15, i32 1
  store i32 %233, ptr %234, align 4, !tbaa !247
  %235 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 15, i32 2
  store i32 %231, ptr %235, align 4, !tbaa !248
  br label %236

236:                                              ; preds = %229, %227, %49
  %237 = load i8, ptr %4, align 4, !tbaa !76
  %238 = icmp eq i8 %237, 0
  br i1 %238, label %239, label %252

239:                                              ; preds = %236
  %240 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 0, ptr %240, align 4, !tbaa !99
  %241 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 9
  %242 = load ptr, ptr %241, align 4, !tbaa !226
  %243 = getelementptr inbounds i8, ptr %242, i32 %20
  %244 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %245 = load ptr, ptr %244, align 4, !tbaa !95
  %246 = icmp uge ptr %243, %245
  %247 = icmp slt i32 %20, 0
  %248 = or i1 %247, %246
  %249 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  br i1 %248, label %250, label %251

250:                                              ; preds = %239
  store ptr %245, ptr %249, align 4, !tbaa !94
  store i32 1, ptr %240, align 4, !tbaa !99
  br label %252

251:                                              ; preds = %239
  store ptr %243, ptr %249, align 4, !tbaa !94
  br label %252

252:                                              ; preds = %236, %250, %251
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %3) #23
  br label %253

253:                                              ; preds = %252, %9
  %254 = load i32, ptr %10, align 4, !tbaa !243
  %255 = icmp eq i32 %254, -1
  %256 = select i1 %255, i32 0, i32 %254
  br label %257

257:                                              ; preds = %253, %7
  %258 = phi i32 [ 0, %7 ], [ %256, %253 ]
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %2) #23
  ret i32 %258
}

; Function Attrs: nofree nosync nounwind
define internal fastcc i32 @vorbis_find_page(ptr nocapture noundef %0, ptr noundef writeonly %1, ptr noundef writeonly %2) unnamed_addr #6 {
  %4 = alloca [27 x i8], align 4
  %5 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  %6 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %7 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %8 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 12
  %9 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 9
  %10 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 11
  %11 = getelementptr inbounds [27 x i8], ptr %4, i32 0, i32 4
  %12 = getelementptr inbounds [27 x i8], ptr %4, i32 0, i32 22
  %13 = getelementptr inbounds [27 x i8], ptr %4, i32 0, i32 23
  %14 = getelementptr inbounds [27 x i8], ptr %4, i32 0, i32 24
  %15 = getelementptr inbounds [27 x i8], ptr %4, i32 0, i32 25
  %16 = getelementptr inbounds [27 x i8], ptr %4, i32 0, i32 26
  %17 = icmp eq ptr %1, null
  %18 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 9
  %19 = icmp eq ptr %2, null
  %20 = getelementptr inbounds [27 x i8], ptr %4, i32 0, i32 5
  %21 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 9
  %22 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 9
  %23 = getelementptr inbounds i8, ptr %4, i32 22
  br label %24

24:                                               ; preds = %226, %3
  %25 = phi i32 [ undef, %3 ], [ %228, %226 ]
  %26 = load i32, ptr %5, align 4, !tbaa !99
  %27 = icmp eq i32 %26, 0
  br i1 %27, label %28, label %226

28:                                               ; preds = %24
  %29 = load ptr, ptr %6, align 4, !tbaa !94
  %30 = load ptr, ptr %7, align 4, !tbaa !95
  %31 = icmp ult ptr %29, %30
  br i1 %31, label %33, label %32

32:                                               ; preds = %28
  store i32 1, ptr %5, align 4, !tbaa !99
  br label %36

33:                                               ; preds = %28
  %34 = getelementptr inbounds i8, ptr %29, i32 1
  store ptr %34, ptr %6, align 4, !tbaa !94
  %35 = load i8, ptr %29, align 1, !tbaa !81
  br label %36

36:                                               ; preds = %32, %33
  %37 = phi i8 [ 0, %32 ], [ %35, %33 ]
  %38 = icmp eq i8 %37, 79
  br i1 %38, label %39, label %224

39:                                               ; preds = %36
  %40 = load i8, ptr %8, align 4, !tbaa !76
  %41 = icmp eq i8 %40, 0
  br i1 %41, label %42, label %48

42:                                               ; preds = %39
  %43 = load ptr, ptr %6, align 4, !tbaa !94
  %44 = load ptr, ptr %9, align 4, !tbaa !226
  %45 = ptrtoint ptr %43 to i32
  %46 = ptrtoint ptr %44 to i32
  %47 = sub i32 %45, %46
  br label %48

48:                                               ; preds = %39, %42
  %49 = phi i32 [ %47, %42 ], [ 0, %39 ]
  %50 = add i32 %49, -25
  %51 = load i32, ptr %10, align 4, !tbaa !244
  %52 = icmp ugt i32 %50, %51
  br i1 %52, label %220, label %53

53:                                               ; preds = %48, %66
  %54 = phi i32 [ %67, %66 ], [ 1, %48 ]
  %55 = load ptr, ptr %6, align 4, !tbaa !94
  %56 = icmp ult ptr %55, %30
  br i1 %56, label %58, label %57

57:                                               ; preds = %53
  store i32 1, ptr %5, align 4, !tbaa !99
  br label %61

58:                                               ; preds = %53
  %59 = getelementptr inbounds i8, ptr %55, i32 1
  store ptr %59, ptr %6, align 4, !tbaa !94
  %60 = load i8, ptr %55, align 1, !tbaa !81
  br label %61

61:                                               ; preds = %57, %58
  %62 = phi i8 [ 0, %57 ], [ %60, %58 ]
  %63 = getelementptr inbounds [4 x i8], ptr @ogg_page_header, i32 0, i32 %54
  %64 = load i8, ptr %63, align 1, !tbaa !81
  %65 = icmp eq i8 %62, %64
  br i1 %65, label %66, label %69

66:                                               ; preds = %61
  %67 = add nuw nsw i32 %54, 1
  %68 = icmp eq i32 %67, 4
  br i1 %68, label %69, label %53, !llvm.loop !249

69:                                               ; preds = %61, %66
  %70 = phi i32 [ %54, %61 ], [ 4, %66 ]
  %71 = load i32, ptr %5, align 4, !tbaa !99
  %72 = icmp eq i32 %71, 0
  br i1 %72, label %73, label %220

73:                                               ; preds = %69
  %74 = icmp eq i32 %70, 4
  br i1 %74, label %75, label %210

75:                                               ; preds = %73
  call void @llvm.lifetime.start.p0(i64 27, ptr nonnull %4) #23
  %76 = load i32, ptr @ogg_page_header, align 4, !tbaa !81
  store i32 %76, ptr %4, align 4, !tbaa !81
  br label %77

77:                                               ; preds = %75, %85
  %78 = phi i32 [ %88, %85 ], [ 4, %75 ]
  %79 = load ptr, ptr %6, align 4, !tbaa !94
  %80 = icmp ult ptr %79, %30
  br i1 %80, label %82, label %81

81:                                               ; preds = %77
  store i32 1, ptr %5, align 4, !tbaa !99
  br label %85

82:                                               ; preds = %77
  %83 = getelementptr inbounds i8, ptr %79, i32 1
  store ptr %83, ptr %6, align 4, !tbaa !94
  %84 = load i8, ptr %79, align 1, !tbaa !81
  br label %85

85:                                               ; preds = %81, %82
  %86 = phi i8 [ 0, %81 ], [ %84, %82 ]
  %87 = getelementptr inbounds [27 x i8], ptr %4, i32 0, i32 %78
  store i8 %86, ptr %87, align 1, !tbaa !81
  %88 = add nuw nsw i32 %78, 1
  %89 = icmp eq i32 %88, 27
  br i1 %89, label %90, label %77, !llvm.loop !250

90:                                               ; preds = %85
  %91 = load i32, ptr %5, align 4, !tbaa !99
  %92 = icmp eq i32 %91, 0
  br i1 %92, label %93, label %207

93:                                               ; preds = %90
  %94 = load i8, ptr %11, align 4, !tbaa !81
  %95 = icmp eq i8 %94, 0
  br i1 %95, label %96, label %207

96:                                               ; preds = %93
  %97 = load i8, ptr %12, align 2, !tbaa !81
  %98 = load i8, ptr %13, align 1, !tbaa !81
  %99 = load i8, ptr %14, align 4, !tbaa !81
  %100 = load i8, ptr %15, align 1, !tbaa !81
  %101 = zext i8 %100 to i32
  %102 = shl nuw i32 %101, 24
  store i32 0, ptr %23, align 2
  %103 = zext i8 %99 to i32
  %104 = shl nuw nsw i32 %103, 16
  %105 = zext i8 %98 to i32
  %106 = shl nuw nsw i32 %105, 8
  %107 = zext i8 %97 to i32
  %108 = or i32 %106, %107
  %109 = or i32 %108, %104
  br label %115

110:                                              ; preds = %115
  %111 = or i32 %109, %102
  %112 = load i8, ptr %16, align 2, !tbaa !81
  %113 = zext i8 %112 to i32
  %114 = icmp eq i8 %112, 0
  br i1 %114, label %151, label %129

115:                                              ; preds = %96, %115
  %116 = phi i32 [ %126, %115 ], [ 0, %96 ]
  %117 = phi i32 [ %127, %115 ], [ 0, %96 ]
  %118 = getelementptr inbounds [27 x i8], ptr %4, i32 0, i32 %117
  %119 = load i8, ptr %118, align 1, !tbaa !81
  %120 = shl i32 %116, 8
  %121 = zext i8 %119 to i32
  %122 = lshr i32 %116, 24
  %123 = xor i32 %122, %121
  %124 = getelementptr inbounds [256 x i32], ptr @crc_table, i32 0, i32 %123
  %125 = load i32, ptr %124, align 4, !tbaa !77
  %126 = xor i32 %125, %120
  %127 = add nuw nsw i32 %117, 1
  %128 = icmp eq i32 %127, 27
  br i1 %128, label %110, label %115, !llvm.loop !251

129:                                              ; preds = %110, %139
  %130 = phi i32 [ %148, %139 ], [ 0, %110 ]
  %131 = phi i32 [ %147, %139 ], [ %126, %110 ]
  %132 = phi i32 [ %149, %139 ], [ 0, %110 ]
  %133 = load ptr, ptr %6, align 4, !tbaa !94
  %134 = icmp ult ptr %133, %30
  br i1 %134, label %136, label %135

135:                                              ; preds = %129
  store i32 1, ptr %5, align 4, !tbaa !99
  br label %139

136:                                              ; preds = %129
  %137 = getelementptr inbounds i8, ptr %133, i32 1
  store ptr %137, ptr %6, align 4, !tbaa !94
  %138 = load i8, ptr %133, align 1, !tbaa !81
  br label %139

139:                                              ; preds = %135, %136
  %140 = phi i8 [ 0, %135 ], [ %138, %136 ]
  %141 = zext i8 %140 to i32
  %142 = shl i32 %131, 8
  %143 = lshr i32 %131, 24
  %144 = xor i32 %143, %141
  %145 = getelementptr inbounds [256 x i32], ptr @crc_table, i32 0, i32 %144
  %146 = load i32, ptr %145, align 4, !tbaa !77
  %147 = xor i32 %146, %142
  %148 = add i32 %130, %141
  %149 = add nuw nsw i32 %132, 1
  %150 = icmp eq i32 %149, %113
  br i1 %150, label %151, label %129, !llvm.loop !252

151:                                              ; preds = %139, %110
  %152 = phi i32 [ %126, %110 ], [ %147, %139 ]
  %153 = phi i32 [ 0, %110 ], [ %148, %139 ]
  %154 = icmp eq i32 %153, 0
  br i1 %154, label %178, label %155

155:                                              ; preds = %151
  %156 = load i32, ptr %5, align 4, !tbaa !99
  %157 = icmp eq i32 %156, 0
  br i1 %157, label %158, label %207

158:                                              ; preds = %155, %167
  %159 = phi i32 [ %175, %167 ], [ %152, %155 ]
  %160 = phi i32 [ %176, %167 ], [ 0, %155 ]
  %161 = load ptr, ptr %6, align 4, !tbaa !94
  %162 = icmp ult ptr %161, %30
  br i1 %162, label %164, label %163

163:                                              ; preds = %158
  store i32 1, ptr %5, align 4, !tbaa !99
  br label %167

164:                                              ; preds = %158
  %165 = getelementptr inbounds i8, ptr %161, i32 1
  store ptr %165, ptr %6, align 4, !tbaa !94
  %166 = load i8, ptr %161, align 1, !tbaa !81
  br label %167

167:                                              ; preds = %163, %164
  %168 = phi i8 [ 0, %163 ], [ %166, %164 ]
  %169 = shl i32 %159, 8
  %170 = zext i8 %168 to i32
  %171 = lshr i32 %159, 24
  %172 = xor i32 %171, %170
  %173 = getelementptr inbounds [256 x i32], ptr @crc_table, i32 0, i32 %172
  %174 = load i32, ptr %173, align 4, !tbaa !77
  %175 = xor i32 %174, %169
  %176 = add nuw i32 %160, 1
  %177 = icmp eq i32 %176, %153
  br i1 %177, label %178, label %158, !llvm.loop !253

178:                                              ; preds = %167, %151
  %179 = phi i32 [ %152, %151 ], [ %175, %167 ]
  %180 = icmp eq i32 %179, %111
  br i1 %180, label %181, label %207

181:                                              ; preds = %178
  br i1 %17, label %191, label %182

182:                                              ; preds = %181
  br i1 %41, label %183, label %189

183:                                              ; preds = %182
  %184 = load ptr, ptr %6, align 4, !tbaa !94
  %185 = load ptr, ptr %18, align 4, !tbaa !226
  %186 = ptrtoint ptr %184 to i32
  %187 = ptrtoint ptr %185 to i32
  %188 = sub i32 %186, %187
  br label %189

189:                                              ; preds = %182, %183
  %190 = phi i32 [ %188, %183 ], [ 0, %182 ]
  store i32 %190, ptr %1, align 4, !tbaa !77
  br label %191

191:                                              ; preds = %189, %181
  br i1 %19, label %197, label %192

192:                                              ; preds = %191
  %193 = load i8, ptr %20, align 1, !tbaa !81
  %194 = lshr i8 %193, 2
  %195 = and i8 %194, 1
  %196 = zext i8 %195 to i32
  store i32 %196, ptr %2, align 4, !tbaa !77
  br label %197

197:                                              ; preds = %192, %191
  br i1 %41, label %198, label %207

198:                                              ; preds = %197
  %199 = add i32 %49, -1
  store i32 0, ptr %5, align 4, !tbaa !99
  %200 = load ptr, ptr %21, align 4, !tbaa !226
  %201 = getelementptr inbounds i8, ptr %200, i32 %199
  %202 = icmp uge ptr %201, %30
  %203 = icmp slt i32 %199, 0
  %204 = or i1 %203, %202
  br i1 %204, label %205, label %206

205:                                              ; preds = %198
  store ptr %30, ptr %6, align 4, !tbaa !94
  store i32 1, ptr %5, align 4, !tbaa !99
  br label %207

206:                                              ; preds = %198
  store ptr %201, ptr %6, align 4, !tbaa !94
  br label %207

207:                                              ; preds = %206, %205, %197, %178, %155, %93, %90
  %208 = phi i32 [ 1, %90 ], [ 13, %93 ], [ 1, %155 ], [ 0, %178 ], [ 1, %197 ], [ 1, %205 ], [ 1, %206 ]
  %209 = phi i32 [ 0, %90 ], [ %25, %93 ], [ 0, %155 ], [ %25, %178 ], [ 1, %197 ], [ 1, %205 ], [ 1, %206 ]
  call void @llvm.lifetime.end.p0(i64 27, ptr nonnull %4) #23
  switch i32 %208, label %220 [
    i32 0, label %210
    i32 13, label %210
  ]

210:                                              ; preds = %73, %207, %207
  %211 = phi i32 [ %209, %207 ], [ %209, %207 ], [ %25, %73 ]
  br i1 %41, label %212, label %220

212:                                              ; preds = %210
  store i32 0, ptr %5, align 4, !tbaa !99
  %213 = load ptr, ptr %22, align 4, !tbaa !226
  %214 = getelementptr inbounds i8, ptr %213, i32 %49
  %215 = icmp uge ptr %214, %30
  %216 = icmp slt i32 %49, 0
  %217 = or i1 %216, %215
  br i1 %217, label %218, label %219

218:                                              ; preds = %212
  store ptr %30, ptr %6, align 4, !tbaa !94
  store i32 1, ptr %5, align 4, !tbaa !99
  br label %220

219:                                              ; preds = %212
  store ptr %214, ptr %6, align 4, !tbaa !94
  br label %220

220:                                              ; preds = %219, %218, %210, %69, %48, %207
  %221 = phi i32 [ %208, %207 ], [ 1, %48 ], [ 1, %69 ], [ 0, %210 ], [ 0, %218 ], [ 0, %219 ]
  %222 = phi i32 [ %209, %207 ], [ 0, %48 ], [ 0, %69 ], [ %211, %210 ], [ %211, %218 ], [ %211, %219 ]
  %223 = icmp eq i32 %221, 0
  br i1 %223, label %224, label %226

224:                                              ; preds = %220, %36
  %225 = phi i32 [ %222, %220 ], [ %25, %36 ]
  br label %226

226:                                              ; preds = %24, %220, %224
  %227 = phi i32 [ 0, %224 ], [ %221, %220 ], [ 1, %24 ]
  %228 = phi i32 [ %225, %224 ], [ %222, %220 ], [ 0, %24 ]
  %229 = icmp eq i32 %227, 0
  br i1 %229, label %24, label %230

230:                                              ; preds = %226
  ret i32 %228
}

; Function Attrs: mustprogress nofree norecurse nosync nounwind willreturn
define internal fastcc i32 @get32(ptr nocapture noundef %0) unnamed_addr #9 {
  %2 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %3 = load ptr, ptr %2, align 4, !tbaa !94
  %4 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %5 = load ptr, ptr %4, align 4, !tbaa !95
  %6 = icmp ult ptr %3, %5
  br i1 %6, label %9, label %7

7:                                                ; preds = %1
  %8 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %8, align 4, !tbaa !99
  br label %13

9:                                                ; preds = %1
  %10 = getelementptr inbounds i8, ptr %3, i32 1
  store ptr %10, ptr %2, align 4, !tbaa !94
  %11 = load i8, ptr %3, align 1, !tbaa !81
  %12 = zext i8 %11 to i32
  br label %13

13:                                               ; preds = %7, %9
  %14 = phi i32 [ 0, %7 ], [ %12, %9 ]
  %15 = load ptr, ptr %2, align 4, !tbaa !94
  %16 = icmp ult ptr %15, %5
  br i1 %16, label %19, label %17

17:                                               ; preds = %13
  %18 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %18, align 4, !tbaa !99
  br label %24

19:                                               ; preds = %13
  %20 = getelementptr inbounds i8, ptr %15, i32 1
  store ptr %20, ptr %2, align 4, !tbaa !94
  %21 = load i8, ptr %15, align 1, !tbaa !81
  %22 = zext i8 %21 to i32
  %23 = shl nuw nsw i32 %22, 8
  br label %24

24:                                               ; preds = %17, %19
  %25 = phi i32 [ 0, %17 ], [ %23, %19 ]
  %26 = load ptr, ptr %2, align 4, !tbaa !94
  %27 = icmp ult ptr %26, %5
  br i1 %27, label %30, label %28

28:                                               ; preds = %24
  %29 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %29, align 4, !tbaa !99
  br label %35

30:                                               ; preds = %24
  %31 = getelementptr inbounds i8, ptr %26, i32 1
  store ptr %31, ptr %2, align 4, !tbaa !94
  %32 = load i8, ptr %26, align 1, !tbaa !81
  %33 = zext i8 %32 to i32
  %34 = shl nuw nsw i32 %33, 16
  br label %35

35:                                               ; preds = %28, %30
  %36 = phi i32 [ 0, %28 ], [ %34, %30 ]
  %37 = load ptr, ptr %2, align 4, !tbaa !94
  %38 = icmp ult ptr %37, %5
  br i1 %38, label %41, label %39

39:                                               ; preds = %35
  %40 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %40, align 4, !tbaa !99
  br label %46

41:                                               ; preds = %35
  %42 = getelementptr inbounds i8, ptr %37, i32 1
  store ptr %42, ptr %2, align 4, !tbaa !94
  %43 = load i8, ptr %37, align 1, !tbaa !81
  %44 = zext i8 %43 to i32
  %45 = shl nuw i32 %44, 24
  br label %46

46:                                               ; preds = %39, %41
  %47 = phi i32 [ 0, %39 ], [ %45, %41 ]
  %48 = or i32 %25, %14
  %49 = or i32 %48, %36
  %50 = or i32 %49, %47
  ret i32 %50
}

; Function Attrs: nofree nosync nounwind
define dso_local float @stb_vorbis_stream_length_in_seconds(ptr noundef %0) local_unnamed_addr #6 {
  %2 = tail call i32 @stb_vorbis_stream_length_in_samples(ptr noundef %0)
  %3 = uitofp i32 %2 to float
  %4 = load i32, ptr %0, align 4, !tbaa !54
  %5 = uitofp i32 %4 to float
  %6 = fdiv float %3, %5
  ret float %6
}

; Function Attrs: nounwind
define dso_local ptr @stb_vorbis_open_memory(ptr noundef %0, i32 noundef %1, ptr noundef writeonly %2, ptr noundef readonly %3) local_unnamed_addr #0 {
  %5 = alloca i32, align 4
  %6 = alloca i32, align 4
  %7 = alloca i32, align 4
  %8 = alloca %struct.stb_vorbis, align 4
  call void @llvm.lifetime.start.p0(i64 1512, ptr nonnull %8) #23
  %9 = icmp eq ptr %0, null
  br i1 %9, label %10, label %13

10:                                               ; preds = %4
  %11 = icmp eq ptr %2, null
  br i1 %11, label %72, label %12

12:                                               ; preds = %10
  store i32 10, ptr %2, align 4, !tbaa !77
  br label %72

13:                                               ; preds = %4
  call void @llvm.memset.p0.i32(ptr noundef nonnull align 4 dereferenceable(1512) %8, i8 0, i32 1512, i1 false)
  %14 = icmp eq ptr %3, null
  br i1 %14, label %22, label %15

15:                                               ; preds = %13
  %16 = getelementptr inbounds %struct.stb_vorbis, ptr %8, i32 0, i32 16
  %17 = load i64, ptr %3, align 4
  store i64 %17, ptr %16, align 4
  %18 = getelementptr inbounds %struct.stb_vorbis, ptr %8, i32 0, i32 16, i32 1
  %19 = load i32, ptr %18, align 4, !tbaa !126
  %20 = and i32 %19, -8
  store i32 %20, ptr %18, align 4, !tbaa !126
  %21 = getelementptr inbounds %struct.stb_vorbis, ptr %8, i32 0, i32 18
  store i32 %20, ptr %21, align 4, !tbaa !127
  br label %22

22:                                               ; preds = %13, %15
  %23 = getelementptr inbounds %struct.stb_vorbis, ptr %8, i32 0, i32 19
  store i32 0, ptr %23, align 4, !tbaa !99
  %24 = getelementptr inbounds %struct.stb_vorbis, ptr %8, i32 0, i32 20
  store i32 0, ptr %24, align 4, !tbaa !68
  %25 = getelementptr inbounds %struct.stb_vorbis, ptr %8, i32 0, i32 8
  store ptr null, ptr %25, align 4, !tbaa !94
  %26 = getelementptr inbounds %struct.stb_vorbis, ptr %8, i32 0, i32 25
  store ptr null, ptr %26, align 4, !tbaa !25
  %27 = getelementptr inbounds %struct.stb_vorbis, ptr %8, i32 0, i32 66
  store i32 -1, ptr %27, align 4, !tbaa !70
  store ptr %0, ptr %25, align 4, !tbaa !94
  %28 = getelementptr inbounds i8, ptr %0, i32 %1
  %29 = getelementptr inbounds %struct.stb_vorbis, ptr %8, i32 0, i32 10
  store ptr %28, ptr %29, align 4, !tbaa !95
  %30 = getelementptr inbounds %struct.stb_vorbis, ptr %8, i32 0, i32 9
  store ptr %0, ptr %30, align 4, !tbaa !226
  %31 = getelementptr inbounds %struct.stb_vorbis, ptr %8, i32 0, i32 11
  store i32 %1, ptr %31, align 4, !tbaa !244
  %32 = getelementptr inbounds %struct.stb_vorbis, ptr %8, i32 0, i32 12
  store i8 0, ptr %32, align 4, !tbaa !76
  %33 = call fastcc i32 @start_decoder(ptr noundef nonnull %8)
  %34 = icmp eq i32 %33, 0
  br i1 %34, label %67, label %35

35:                                               ; preds = %22
  %36 = getelementptr inbounds %struct.stb_vorbis, ptr %8, i32 0, i32 2
  %37 = load i32, ptr %36, align 4, !tbaa !56
  %38 = add i32 %37, 1512
  store i32 %38, ptr %36, align 4, !tbaa !56
  %39 = getelementptr inbounds %struct.stb_vorbis, ptr %8, i32 0, i32 16
  %40 = load ptr, ptr %39, align 4, !tbaa !6
  %41 = icmp eq ptr %40, null
  br i1 %41, label %51, label %42

42:                                               ; preds = %35
  %43 = getelementptr inbounds %struct.stb_vorbis, ptr %8, i32 0, i32 17
  %44 = load i32, ptr %43, align 4, !tbaa !153
  %45 = add nsw i32 %44, 1512
  %46 = getelementptr inbounds %struct.stb_vorbis, ptr %8, i32 0, i32 18
  %47 = load i32, ptr %46, align 4, !tbaa !127
  %48 = icmp sgt i32 %45, %47
  br i1 %48, label %53, label %49

49:                                               ; preds = %42
  %50 = getelementptr inbounds i8, ptr %40, i32 %44
  store i32 %45, ptr %43, align 4, !tbaa !153
  br label %53

51:                                               ; preds = %35
  %52 = call dereferenceable_or_null(1512) ptr @malloc(i32 noundef 1512) #24
  br label %53

53:                                               ; preds = %42, %49, %51
  %54 = phi ptr [ %50, %49 ], [ null, %42 ], [ %52, %51 ]
  %55 = icmp eq ptr %54, null
  br i1 %55, label %67, label %56

56:                                               ; preds = %53
  call void @llvm.memcpy.p0.p0.i32(ptr noundef nonnull align 4 dereferenceable(1512) %54, ptr noundef nonnull align 4 dereferenceable(1512) %8, i32 1512, i1 false), !tbaa.struct !154
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %5) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %6) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %7) #23
  %57 = call fastcc i32 @vorbis_decode_packet(ptr noundef nonnull %54, ptr noundef nonnull %5, ptr noundef nonnull %7, ptr noundef nonnull %6)
  %58 = icmp eq i32 %57, 0
  br i1 %58, label %64, label %59

59:                                               ; preds = %56
  %60 = load i32, ptr %5, align 4, !tbaa !77
  %61 = load i32, ptr %7, align 4, !tbaa !77
  %62 = load i32, ptr %6, align 4, !tbaa !77
  %63 = call fastcc i32 @vorbis_finish_frame(ptr noundef nonnull %54, i32 noundef %60, i32 noundef %61, i32 noundef %62)
  br label %64

64:                                               ; preds = %56, %59
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %7) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %6) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %5) #23
  %65 = icmp eq ptr %2, null
  br i1 %65, label %72, label %66

66:                                               ; preds = %64
  store i32 0, ptr %2, align 4, !tbaa !77
  br label %72

67:                                               ; preds = %53, %22
  %68 = icmp eq ptr %2, null
  br i1 %68, label %71, label %69

69:                                               ; preds = %67
  %70 = load i32, ptr %24, align 4, !tbaa !68
  store i32 %70, ptr %2, align 4, !tbaa !77
  br label %71

71:                                               ; preds = %69, %67
  call fastcc void @vorbis_deinit(ptr noundef nonnull %8)
  br label %72

72:                                               ; preds = %64, %66, %10, %12, %71
  %73 = phi ptr [ null, %71 ], [ null, %12 ], [ null, %10 ], [ %54, %66 ], [ %54, %64 ]
  call void @llvm.lifetime.end.p0(i64 1512, ptr nonnull %8) #23
  ret ptr %73
}

; Function Attrs: nounwind
define dso_local i32 @stb_vorbis_get_frame_short(ptr noundef %0, i32 noundef %1, ptr nocapture noundef readonly %2, i32 noundef %3) local_unnamed_addr #0 {
  %5 = alloca i32, align 4
  %6 = alloca i32, align 4
  %7 = alloca i32, align 4
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %5) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %6) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %7) #23
  %8 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 12
  %9 = load i8, ptr %8, align 4, !tbaa !76
  %10 = icmp eq i8 %9, 0
  br i1 %10, label %13, label %11

11:                                               ; preds = %4
  %12 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 2, ptr %12, align 4
  br label %40

13:                                               ; preds = %4
  %14 = call fastcc i32 @vorbis_decode_packet(ptr noundef %0, ptr noundef nonnull %5, ptr noundef nonnull %7, ptr noundef nonnull %6)
  %15 = icmp eq i32 %14, 0
  br i1 %15, label %16, label %19

16:                                               ; preds = %13
  %17 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 69
  store i32 0, ptr %17, align 4, !tbaa !75
  %18 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 68
  store i32 0, ptr %18, align 4, !tbaa !74
  br label %40

19:                                               ; preds = %13
  %20 = load i32, ptr %5, align 4, !tbaa !77
  %21 = load i32, ptr %7, align 4, !tbaa !77
  %22 = load i32, ptr %6, align 4, !tbaa !77
  %23 = tail call fastcc i32 @vorbis_finish_frame(ptr noundef %0, i32 noundef %20, i32 noundef %21, i32 noundef %22)
  store i32 %23, ptr %5, align 4, !tbaa !77
  %24 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 1
  %25 = load i32, ptr %24, align 4, !tbaa !47
  %26 = icmp sgt i32 %25, 0
  br i1 %26, label %27, label %35

27:                                               ; preds = %19, %27
  %28 = phi i32 [ %33, %27 ], [ 0, %19 ]
  %29 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 37, i32 %28
  %30 = load ptr, ptr %29, align 4, !tbaa !17
  %31 = getelementptr inbounds float, ptr %30, i32 %21
  %32 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 38, i32 %28
  store ptr %31, ptr %32, align 4, !tbaa !17
  %33 = add nuw nsw i32 %28, 1
  %34 = icmp eq i32 %33, %25
  br i1 %34, label %35, label %27, !llvm.loop !242

35:                                               ; preds = %27, %19
  %36 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 68
  store i32 %21, ptr %36, align 4, !tbaa !74
  %37 = add nsw i32 %23, %21
  %38 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 69
  store i32 %37, ptr %38, align 4, !tbaa !75
  %39 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 38
  br label %40

40:                                               ; preds = %11, %16, %35
  %41 = phi ptr [ null, %16 ], [ %39, %35 ], [ null, %11 ]
  %42 = phi i32 [ 0, %16 ], [ %23, %35 ], [ 0, %11 ]
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %7) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %6) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %5) #23
  %43 = tail call i32 @llvm.smin.i32(i32 %42, i32 %3)
  %44 = icmp eq i32 %43, 0
  br i1 %44, label %48, label %45

45:                                               ; preds = %40
  %46 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 1
  %47 = load i32, ptr %46, align 4, !tbaa !47
  tail call fastcc void @convert_samples_short(i32 noundef %1, ptr noundef %2, i32 noundef 0, i32 noundef %47, ptr noundef %41, i32 noundef 0, i32 noundef %43)
  br label %48

48:                                               ; preds = %45, %40
  ret i32 %43
}

; Function Attrs: nofree nosync nounwind
define internal fastcc void @convert_samples_short(i32 noundef %0, ptr nocapture noundef readonly %1, i32 noundef %2, i32 noundef %3, ptr nocapture noundef readonly %4, i32 noundef %5, i32 noundef %6) unnamed_addr #6 {
  %8 = alloca [32 x float], align 4
  %9 = icmp ne i32 %0, %3
  %10 = icmp slt i32 %0, 3
  %11 = and i1 %10, %9
  %12 = icmp slt i32 %3, 7
  %13 = and i1 %12, %11
  br i1 %13, label %14, label %81

14:                                               ; preds = %7
  %15 = icmp sgt i32 %0, 0
  br i1 %15, label %16, label %121

16:                                               ; preds = %14
  %17 = icmp sgt i32 %6, 0
  %18 = icmp sgt i32 %3, 0
  br label %19

19:                                               ; preds = %16, %78
  %20 = phi i32 [ 0, %16 ], [ %79, %78 ]
  %21 = getelementptr inbounds [3 x [2 x i32]], ptr @convert_samples_short.channel_selector, i32 0, i32 %0, i32 %20
  %22 = load i32, ptr %21, align 4, !tbaa !77
  %23 = getelementptr inbounds ptr, ptr %1, i32 %20
  %24 = load ptr, ptr %23, align 4, !tbaa !17
  %25 = getelementptr inbounds i16, ptr %24, i32 %2
  call void @llvm.lifetime.start.p0(i64 128, ptr nonnull %8) #23
  br i1 %17, label %26, label %78

26:                                               ; preds = %19, %75
  %27 = phi i32 [ %32, %75 ], [ 32, %19 ]
  %28 = phi i32 [ %76, %75 ], [ 0, %19 ]
  call void @llvm.memset.p0.i32(ptr noundef nonnull align 4 dereferenceable(128) %8, i8 0, i32 128, i1 false)
  %29 = add nsw i32 %28, %27
  %30 = icmp sgt i32 %29, %6
  %31 = sub nsw i32 %6, %28
  %32 = select i1 %30, i32 %31, i32 %27
  br i1 %18, label %33, label %36

33:                                               ; preds = %26
  %34 = icmp slt i32 %32, 1
  %35 = add nsw i32 %28, %5
  br label %38

36:                                               ; preds = %59, %26
  %37 = icmp sgt i32 %32, 0
  br i1 %37, label %62, label %75

38:                                               ; preds = %59, %33
  %39 = phi i32 [ 0, %33 ], [ %60, %59 ]
  %40 = getelementptr inbounds [7 x [6 x i8]], ptr @channel_position, i32 0, i32 %3, i32 %39
  %41 = load i8, ptr %40, align 1, !tbaa !81
  %42 = sext i8 %41 to i32
  %43 = and i32 %22, %42
  %44 = icmp eq i32 %43, 0
  %45 = select i1 %44, i1 true, i1 %34
  br i1 %45, label %59, label %46

46:                                               ; preds = %38
  %47 = getelementptr inbounds ptr, ptr %4, i32 %39
  %48 = load ptr, ptr %47, align 4, !tbaa !17
  br label %49

49:                                               ; preds = %49, %46
  %50 = phi i32 [ 0, %46 ], [ %57, %49 ]
  %51 = add nsw i32 %35, %50
  %52 = getelementptr inbounds float, ptr %48, i32 %51
  %53 = load float, ptr %52, align 4, !tbaa !136
  %54 = getelementptr inbounds [32 x float], ptr %8, i32 0, i32 %50
  %55 = load float, ptr %54, align 4, !tbaa !136
  %56 = fadd float %53, %55
  store float %56, ptr %54, align 4, !tbaa !136
  %57 = add nuw nsw i32 %50, 1
  %58 = icmp slt i32 %57, %32
  br i1 %58, label %49, label %59, !llvm.loop !254

59:                                               ; preds = %49, %38
  %60 = add nuw nsw i32 %39, 1
  %61 = icmp eq i32 %60, %3
  br i1 %61, label %36, label %38, !llvm.loop !255

62:                                               ; preds = %36, %62
  %63 = phi i32 [ %73, %62 ], [ 0, %36 ]
  %64 = getelementptr inbounds [32 x float], ptr %8, i32 0, i32 %63
  %65 = load float, ptr %64, align 4, !tbaa !136
  %66 = fadd float %65, 3.840000e+02
  %67 = bitcast float %66 to i32
  %68 = tail call i32 @llvm.smax.i32(i32 %67, i32 1136623616)
  %69 = tail call i32 @llvm.umin.i32(i32 %68, i32 1136689151)
  %70 = trunc i32 %69 to i16
  %71 = add nuw nsw i32 %63, %28
  %72 = getelementptr inbounds i16, ptr %25, i32 %71
  store i16 %70, ptr %72, align 2, !tbaa !114
  %73 = add nuw nsw i32 %63, 1
  %74 = icmp slt i32 %73, %32
  br i1 %74, label %62, label %75, !llvm.loop !256

75:                                               ; preds = %62, %36
  %76 = add nuw nsw i32 %28, 32
  %77 = icmp slt i32 %76, %6
  br i1 %77, label %26, label %78, !llvm.loop !257

78:                                               ; preds = %75, %19
  call void @llvm.lifetime.end.p0(i64 128, ptr nonnull %8) #23
  %79 = add nuw nsw i32 %20, 1
  %80 = icmp eq i32 %79, %0
  br i1 %80, label %121, label %19, !llvm.loop !258

81:                                               ; preds = %7
  %82 = tail call i32 @llvm.smin.i32(i32 %0, i32 %3)
  %83 = icmp sgt i32 %82, 0
  br i1 %83, label %84, label %86

84:                                               ; preds = %81
  %85 = icmp sgt i32 %6, 0
  br label %91

86:                                               ; preds = %111, %81
  %87 = phi i32 [ 0, %81 ], [ %112, %111 ]
  %88 = icmp slt i32 %87, %0
  br i1 %88, label %89, label %121

89:                                               ; preds = %86
  %90 = shl i32 %6, 1
  br label %114

91:                                               ; preds = %84, %111
  %92 = phi i32 [ 0, %84 ], [ %112, %111 ]
  %93 = getelementptr inbounds ptr, ptr %1, i32 %92
  %94 = load ptr, ptr %93, align 4, !tbaa !17
  %95 = getelementptr inbounds i16, ptr %94, i32 %2
  %96 = getelementptr inbounds ptr, ptr %4, i32 %92
  %97 = load ptr, ptr %96, align 4, !tbaa !17
  %98 = getelementptr inbounds float, ptr %97, i32 %5
  br i1 %85, label %99, label %111

99:                                               ; preds = %91, %99
  %100 = phi i32 [ %109, %99 ], [ 0, %91 ]
  %101 = getelementptr inbounds float, ptr %98, i32 %100
  %102 = load float, ptr %101, align 4, !tbaa !136
  %103 = fadd float %102, 3.840000e+02
  %104 = bitcast float %103 to i32
  %105 = tail call i32 @llvm.smax.i32(i32 %104, i32 1136623616)
  %106 = tail call i32 @llvm.umin.i32(i32 %105, i32 1136689151)
  %107 = trunc i32 %106 to i16
  %108 = getelementptr inbounds i16, ptr %95, i32 %100
  store i16 %107, ptr %108, align 2, !tbaa !114
  %109 = add nuw nsw i32 %100, 1
  %110 = icmp eq i32 %109, %6
  br i1 %110, label %111, label %99, !llvm.loop !259

111:                                              ; preds = %99, %91
  %112 = add nuw nsw i32 %92, 1
  %113 = icmp eq i32 %112, %82
  br i1 %113, label %86, label %91, !llvm.loop !260

114:                                              ; preds = %89, %114
  %115 = phi i32 [ %87, %89 ], [ %119, %114 ]
  %116 = getelementptr inbounds ptr, ptr %1, i32 %115
  %117 = load ptr, ptr %116, align 4, !tbaa !17
  %118 = getelementptr inbounds i16, ptr %117, i32 %2
  tail call void @llvm.memset.p0.i32(ptr align 2 %118, i8 0, i32 %90, i1 false)
  %119 = add nuw nsw i32 %115, 1
  %120 = icmp eq i32 %119, %0
  br i1 %120, label %121, label %114, !llvm.loop !261

121:                                              ; preds = %114, %78, %86, %14
  ret void
}

; Function Attrs: nounwind
define dso_local i32 @stb_vorbis_get_frame_short_interleaved(ptr noundef %0, i32 noundef %1, ptr noundef %2, i32 noundef %3) local_unnamed_addr #0 {
  %5 = alloca i32, align 4
  %6 = alloca i32, align 4
  %7 = alloca i32, align 4
  %8 = alloca ptr, align 4
  store ptr %2, ptr %8, align 4, !tbaa !17
  %9 = icmp eq i32 %1, 1
  br i1 %9, label %10, label %12

10:                                               ; preds = %4
  %11 = call i32 @stb_vorbis_get_frame_short(ptr noundef %0, i32 noundef 1, ptr noundef nonnull %8, i32 noundef %3)
  br label %58

12:                                               ; preds = %4
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %5) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %6) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %7) #23
  %13 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 12
  %14 = load i8, ptr %13, align 4, !tbaa !76
  %15 = icmp eq i8 %14, 0
  br i1 %15, label %18, label %16

16:                                               ; preds = %12
  %17 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 2, ptr %17, align 4
  br label %45

18:                                               ; preds = %12
  %19 = call fastcc i32 @vorbis_decode_packet(ptr noundef %0, ptr noundef nonnull %5, ptr noundef nonnull %7, ptr noundef nonnull %6)
  %20 = icmp eq i32 %19, 0
  br i1 %20, label %21, label %24

21:                                               ; preds = %18
  %22 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 69
  store i32 0, ptr %22, align 4, !tbaa !75
  %23 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 68
  store i32 0, ptr %23, align 4, !tbaa !74
  br label %45

24:                                               ; preds = %18
  %25 = load i32, ptr %5, align 4, !tbaa !77
  %26 = load i32, ptr %7, align 4, !tbaa !77
  %27 = load i32, ptr %6, align 4, !tbaa !77
  %28 = tail call fastcc i32 @vorbis_finish_frame(ptr noundef %0, i32 noundef %25, i32 noundef %26, i32 noundef %27)
  store i32 %28, ptr %5, align 4, !tbaa !77
  %29 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 1
  %30 = load i32, ptr %29, align 4, !tbaa !47
  %31 = icmp sgt i32 %30, 0
  br i1 %31, label %32, label %40

32:                                               ; preds = %24, %32
  %33 = phi i32 [ %38, %32 ], [ 0, %24 ]
  %34 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 37, i32 %33
  %35 = load ptr, ptr %34, align 4, !tbaa !17
  %36 = getelementptr inbounds float, ptr %35, i32 %26
  %37 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 38, i32 %33
  store ptr %36, ptr %37, align 4, !tbaa !17
  %38 = add nuw nsw i32 %33, 1
  %39 = icmp eq i32 %38, %30
  br i1 %39, label %40, label %32, !llvm.loop !242

40:                                               ; preds = %32, %24
  %41 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 68
  store i32 %26, ptr %41, align 4, !tbaa !74
  %42 = add nsw i32 %28, %26
  %43 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 69
  store i32 %42, ptr %43, align 4, !tbaa !75
  %44 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 38
  br label %45

45:                                               ; preds = %16, %21, %40
  %46 = phi ptr [ undef, %21 ], [ %44, %40 ], [ undef, %16 ]
  %47 = phi i32 [ 0, %21 ], [ %28, %40 ], [ 0, %16 ]
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %7) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %6) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %5) #23
  %48 = icmp eq i32 %47, 0
  br i1 %48, label %58, label %49

49:                                               ; preds = %45
  %50 = mul nsw i32 %47, %1
  %51 = icmp sgt i32 %50, %3
  br i1 %51, label %52, label %54

52:                                               ; preds = %49
  %53 = sdiv i32 %3, %1
  br label %54

54:                                               ; preds = %52, %49
  %55 = phi i32 [ %53, %52 ], [ %47, %49 ]
  %56 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 1
  %57 = load i32, ptr %56, align 4, !tbaa !47
  tail call fastcc void @convert_channels_short_interleaved(i32 noundef %1, ptr noundef %2, i32 noundef %57, ptr noundef %46, i32 noundef 0, i32 noundef %55)
  br label %58

58:                                               ; preds = %45, %54, %10
  %59 = phi i32 [ %11, %10 ], [ %55, %54 ], [ 0, %45 ]
  ret i32 %59
}

; Function Attrs: nounwind
define internal fastcc void @convert_channels_short_interleaved(i32 noundef %0, ptr nocapture noundef writeonly %1, i32 noundef %2, ptr nocapture noundef readonly %3, i32 noundef %4, i32 noundef %5) unnamed_addr #0 {
  %7 = alloca [32 x float], align 4
  %8 = icmp ne i32 %0, %2
  %9 = icmp slt i32 %0, 3
  %10 = and i1 %9, %8
  %11 = icmp slt i32 %2, 7
  %12 = and i1 %11, %10
  br i1 %12, label %13, label %121

13:                                               ; preds = %6
  %14 = icmp eq i32 %0, 2
  br i1 %14, label %16, label %15

15:                                               ; preds = %13
  tail call void @__assert_fail(ptr noundef nonnull @.str.26, ptr noundef nonnull @.str.1, i32 noundef 5275, ptr noundef nonnull @__func__.convert_channels_short_interleaved) #23
  br label %16

16:                                               ; preds = %13, %15
  %17 = icmp sgt i32 %0, 0
  br i1 %17, label %18, label %161

18:                                               ; preds = %16
  %19 = icmp sgt i32 %5, 0
  %20 = icmp sgt i32 %2, 0
  br label %21

21:                                               ; preds = %18, %118
  %22 = phi i32 [ 0, %18 ], [ %119, %118 ]
  call void @llvm.lifetime.start.p0(i64 128, ptr nonnull %7) #23
  br i1 %19, label %23, label %118

23:                                               ; preds = %21, %114
  %24 = phi i32 [ %117, %114 ], [ 0, %21 ]
  %25 = phi i32 [ %115, %114 ], [ 0, %21 ]
  %26 = phi i32 [ %31, %114 ], [ 16, %21 ]
  %27 = shl nuw i32 %25, 1
  call void @llvm.memset.p0.i32(ptr noundef nonnull align 4 dereferenceable(128) %7, i8 0, i32 128, i1 false)
  %28 = add i32 %26, %25
  %29 = icmp sgt i32 %28, %5
  %30 = sub nsw i32 %5, %25
  %31 = select i1 %29, i32 %30, i32 %26
  br i1 %20, label %32, label %35

32:                                               ; preds = %23
  %33 = icmp sgt i32 %31, 0
  %34 = add nsw i32 %25, %4
  br label %42

35:                                               ; preds = %98, %23
  %36 = shl i32 %31, 1
  %37 = icmp sgt i32 %36, 0
  br i1 %37, label %38, label %114

38:                                               ; preds = %35
  %39 = tail call i32 @llvm.smin.i32(i32 %5, i32 %28)
  %40 = add i32 %39, %24
  %41 = shl i32 %40, 1
  br label %101

42:                                               ; preds = %98, %32
  %43 = phi i32 [ 0, %32 ], [ %99, %98 ]
  %44 = getelementptr inbounds [7 x [6 x i8]], ptr @channel_position, i32 0, i32 %2, i32 %43
  %45 = load i8, ptr %44, align 1, !tbaa !81
  %46 = trunc i8 %45 to i3
  %47 = and i3 %46, -2
  switch i3 %47, label %98 [
    i3 -2, label %56
    i3 2, label %52
    i3 -4, label %48
  ]

48:                                               ; preds = %42
  br i1 %33, label %49, label %98

49:                                               ; preds = %48
  %50 = getelementptr inbounds ptr, ptr %3, i32 %43
  %51 = load ptr, ptr %50, align 4, !tbaa !17
  br label %86

52:                                               ; preds = %42
  br i1 %33, label %53, label %98

53:                                               ; preds = %52
  %54 = getelementptr inbounds ptr, ptr %3, i32 %43
  %55 = load ptr, ptr %54, align 4, !tbaa !17
  br label %75

56:                                               ; preds = %42
  br i1 %33, label %57, label %98

57:                                               ; preds = %56
  %58 = getelementptr inbounds ptr, ptr %3, i32 %43
  %59 = load ptr, ptr %58, align 4, !tbaa !17
  br label %60

60:                                               ; preds = %60, %57
  %61 = phi i32 [ 0, %57 ], [ %73, %60 ]
  %62 = add nsw i32 %61, %34
  %63 = getelementptr inbounds float, ptr %59, i32 %62
  %64 = load float, ptr %63, align 4, !tbaa !136
  %65 = shl nuw nsw i32 %61, 1
  %66 = getelementptr inbounds [32 x float], ptr %7, i32 0, i32 %65
  %67 = load float, ptr %66, align 4, !tbaa !136
  %68 = fadd float %64, %67
  store float %68, ptr %66, align 4, !tbaa !136
  %69 = or i32 %65, 1
  %70 = getelementptr inbounds [32 x float], ptr %7, i32 0, i32 %69
  %71 = load float, ptr %70, align 4, !tbaa !136
  %72 = fadd float %64, %71
  store float %72, ptr %70, align 4, !tbaa !136
  %73 = add nuw nsw i32 %61, 1
  %74 = icmp slt i32 %73, %31
  br i1 %74, label %60, label %98, !llvm.loop !262

75:                                               ; preds = %75, %53
  %76 = phi i32 [ 0, %53 ], [ %84, %75 ]
  %77 = add nsw i32 %76, %34
  %78 = getelementptr inbounds float, ptr %55, i32 %77
  %79 = load float, ptr %78, align 4, !tbaa !136
  %80 = shl nuw nsw i32 %76, 1
  %81 = getelementptr inbounds [32 x float], ptr %7, i32 0, i32 %80
  %82 = load float, ptr %81, align 4, !tbaa !136
  %83 = fadd float %79, %82
  store float %83, ptr %81, align 4, !tbaa !136
  %84 = add nuw nsw i32 %76, 1
  %85 = icmp slt i32 %84, %31
  br i1 %85, label %75, label %98, !llvm.loop !263

86:                                               ; preds = %86, %49
  %87 = phi i32 [ 0, %49 ], [ %96, %86 ]
  %88 = add nsw i32 %87, %34
  %89 = getelementptr inbounds float, ptr %51, i32 %88
  %90 = load float, ptr %89, align 4, !tbaa !136
  %91 = shl nuw nsw i32 %87, 1
  %92 = or i32 %91, 1
  %93 = getelementptr inbounds [32 x float], ptr %7, i32 0, i32 %92
  %94 = load float, ptr %93, align 4, !tbaa !136
  %95 = fadd float %90, %94
  store float %95, ptr %93, align 4, !tbaa !136
  %96 = add nuw nsw i32 %87, 1
  %97 = icmp slt i32 %96, %31
  br i1 %97, label %86, label %98, !llvm.loop !264

98:                                               ; preds = %86, %75, %60, %56, %52, %48, %42
  %99 = add nuw nsw i32 %43, 1
  %100 = icmp eq i32 %99, %2
  br i1 %100, label %35, label %42, !llvm.loop !265

101:                                              ; preds = %101, %38
  %102 = phi i32 [ %112, %101 ], [ 0, %38 ]
  %103 = getelementptr inbounds [32 x float], ptr %7, i32 0, i32 %102
  %104 = load float, ptr %103, align 4, !tbaa !136
  %105 = fadd float %104, 3.840000e+02
  %106 = bitcast float %105 to i32
  %107 = tail call i32 @llvm.smax.i32(i32 %106, i32 1136623616)
  %108 = tail call i32 @llvm.umin.i32(i32 %107, i32 1136689151)
  %109 = trunc i32 %108 to i16
  %110 = add nsw i32 %102, %27
  %111 = getelementptr inbounds i16, ptr %1, i32 %110
  store i16 %109, ptr %111, align 2, !tbaa !114
  %112 = add nuw nsw i32 %102, 1
  %113 = icmp eq i32 %112, %41
  br i1 %113, label %114, label %101, !llvm.loop !266

114:                                              ; preds = %101, %35
  %115 = add nuw nsw i32 %25, 16
  %116 = icmp slt i32 %115, %5
  %117 = add nsw i32 %24, -16
  br i1 %116, label %23, label %118, !llvm.loop !267

118:                                              ; preds = %114, %21
  call void @llvm.lifetime.end.p0(i64 128, ptr nonnull %7) #23
  %119 = add nuw nsw i32 %22, 1
  %120 = icmp eq i32 %119, %0
  br i1 %120, label %161, label %21, !llvm.loop !268

121:                                              ; preds = %6
  %122 = tail call i32 @llvm.smin.i32(i32 %0, i32 %2)
  %123 = icmp sgt i32 %5, 0
  br i1 %123, label %124, label %161

124:                                              ; preds = %121
  %125 = icmp sgt i32 %122, 0
  %126 = shl i32 %0, 1
  br label %127

127:                                              ; preds = %124, %157
  %128 = phi ptr [ %1, %124 ], [ %158, %157 ]
  %129 = phi i32 [ 0, %124 ], [ %159, %157 ]
  br i1 %125, label %130, label %132

130:                                              ; preds = %127
  %131 = add nsw i32 %129, %4
  br label %142

132:                                              ; preds = %142, %127
  %133 = phi i32 [ 0, %127 ], [ %155, %142 ]
  %134 = phi ptr [ %128, %127 ], [ %154, %142 ]
  %135 = icmp slt i32 %133, %0
  br i1 %135, label %136, label %157

136:                                              ; preds = %132
  %137 = sub i32 %0, %133
  %138 = shl i32 %137, 1
  tail call void @llvm.memset.p0.i32(ptr align 2 %134, i8 0, i32 %138, i1 false), !tbaa !114
  %139 = mul i32 %133, -2
  %140 = getelementptr i8, ptr %134, i32 %126
  %141 = getelementptr i8, ptr %140, i32 %139
  br label %157

142:                                              ; preds = %130, %142
  %143 = phi ptr [ %128, %130 ], [ %154, %142 ]
  %144 = phi i32 [ 0, %130 ], [ %155, %142 ]
  %145 = getelementptr inbounds ptr, ptr %3, i32 %144
  %146 = load ptr, ptr %145, align 4, !tbaa !17
  %147 = getelementptr inbounds float, ptr %146, i32 %131
  %148 = load float, ptr %147, align 4, !tbaa !136
  %149 = fadd float %148, 3.840000e+02
  %150 = bitcast float %149 to i32
  %151 = tail call i32 @llvm.smax.i32(i32 %150, i32 1136623616)
  %152 = tail call i32 @llvm.umin.i32(i32 %151, i32 1136689151)
  %153 = trunc i32 %152 to i16
  %154 = getelementptr inbounds i16, ptr %143, i32 1
  store i16 %153, ptr %143, align 2, !tbaa !114
  %155 = add nuw nsw i32 %144, 1
  %156 = icmp eq i32 %155, %122
  br i1 %156, label %132, label %142, !llvm.loop !269

157:                                              ; preds = %136, %132
  %158 = phi ptr [ %134, %132 ], [ %141, %136 ]
  %159 = add nuw nsw i32 %129, 1
  %160 = icmp eq i32 %159, %5
  br i1 %160, label %161, label %127, !llvm.loop !270

161:                                              ; preds = %157, %118, %121, %16
  ret void
}

; Function Attrs: nounwind
define dso_local i32 @stb_vorbis_get_samples_short_interleaved(ptr noundef %0, i32 noundef %1, ptr nocapture noundef writeonly %2, i32 noundef %3) local_unnamed_addr #0 {
  %5 = alloca i32, align 4
  %6 = alloca i32, align 4
  %7 = alloca i32, align 4
  %8 = sdiv i32 %3, %1
  %9 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 69
  %10 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 68
  %11 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 1
  %12 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 37
  %13 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 12
  %14 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %15 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 1
  br label %16

16:                                               ; preds = %67, %4
  %17 = phi ptr [ %2, %4 ], [ %33, %67 ]
  %18 = phi i32 [ 0, %4 ], [ %34, %67 ]
  %19 = icmp sgt i32 %8, %18
  br i1 %19, label %20, label %70

20:                                               ; preds = %16
  %21 = load i32, ptr %9, align 4, !tbaa !75
  %22 = load i32, ptr %10, align 4, !tbaa !74
  %23 = sub nsw i32 %21, %22
  %24 = add nsw i32 %23, %18
  %25 = icmp slt i32 %24, %8
  %26 = sub nsw i32 %8, %18
  %27 = select i1 %25, i32 %23, i32 %26
  %28 = icmp eq i32 %27, 0
  br i1 %28, label %31, label %29

29:                                               ; preds = %20
  %30 = load i32, ptr %11, align 4, !tbaa !47
  tail call fastcc void @convert_channels_short_interleaved(i32 noundef %1, ptr noundef %17, i32 noundef %30, ptr noundef nonnull %12, i32 noundef %22, i32 noundef %27)
  br label %31

31:                                               ; preds = %29, %20
  %32 = mul nsw i32 %27, %1
  %33 = getelementptr inbounds i16, ptr %17, i32 %32
  %34 = add nsw i32 %27, %18
  %35 = load i32, ptr %10, align 4, !tbaa !74
  %36 = add nsw i32 %35, %27
  store i32 %36, ptr %10, align 4, !tbaa !74
  %37 = icmp eq i32 %34, %8
  br i1 %37, label %67, label %38

38:                                               ; preds = %31
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %5) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %6) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %7) #23
  %39 = load i8, ptr %13, align 4, !tbaa !76
  %40 = icmp eq i8 %39, 0
  br i1 %40, label %42, label %41

41:                                               ; preds = %38
  store i32 2, ptr %14, align 4
  br label %63

42:                                               ; preds = %38
  %43 = call fastcc i32 @vorbis_decode_packet(ptr noundef %0, ptr noundef nonnull %5, ptr noundef nonnull %7, ptr noundef nonnull %6)
  %44 = icmp eq i32 %43, 0
  br i1 %44, label %45, label %46

45:                                               ; preds = %42
  store i32 0, ptr %9, align 4, !tbaa !75
  store i32 0, ptr %10, align 4, !tbaa !74
  br label %63

46:                                               ; preds = %42
  %47 = load i32, ptr %5, align 4, !tbaa !77
  %48 = load i32, ptr %7, align 4, !tbaa !77
  %49 = load i32, ptr %6, align 4, !tbaa !77
  %50 = tail call fastcc i32 @vorbis_finish_frame(ptr noundef %0, i32 noundef %47, i32 noundef %48, i32 noundef %49)
  store i32 %50, ptr %5, align 4, !tbaa !77
  %51 = load i32, ptr %15, align 4, !tbaa !47
  %52 = icmp sgt i32 %51, 0
  br i1 %52, label %53, label %61

53:                                               ; preds = %46, %53
  %54 = phi i32 [ %59, %53 ], [ 0, %46 ]
  %55 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 37, i32 %54
  %56 = load ptr, ptr %55, align 4, !tbaa !17
  %57 = getelementptr inbounds float, ptr %56, i32 %48
  %58 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 38, i32 %54
  store ptr %57, ptr %58, align 4, !tbaa !17
  %59 = add nuw nsw i32 %54, 1
  %60 = icmp eq i32 %59, %51
  br i1 %60, label %61, label %53, !llvm.loop !242

61:                                               ; preds = %53, %46
  store i32 %48, ptr %10, align 4, !tbaa !74
  %62 = add nsw i32 %50, %48
  store i32 %62, ptr %9, align 4, !tbaa !75
  br label %63

63:                                               ; preds = %41, %45, %61
  %64 = phi i32 [ 0, %41 ], [ 0, %45 ], [ %50, %61 ]
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %7) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %6) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %5) #23
  %65 = icmp eq i32 %64, 0
  %66 = select i1 %65, i32 3, i32 0
  br label %67

67:                                               ; preds = %63, %31
  %68 = phi i32 [ 3, %31 ], [ %66, %63 ]
  %69 = icmp eq i32 %68, 0
  br i1 %69, label %16, label %70

70:                                               ; preds = %67, %16
  %71 = phi i32 [ %34, %67 ], [ %18, %16 ]
  ret i32 %71
}

; Function Attrs: nounwind
define dso_local i32 @stb_vorbis_get_samples_short(ptr noundef %0, i32 noundef %1, ptr nocapture noundef readonly %2, i32 noundef %3) local_unnamed_addr #0 {
  %5 = alloca i32, align 4
  %6 = alloca i32, align 4
  %7 = alloca i32, align 4
  %8 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 69
  %9 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 68
  %10 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 1
  %11 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 37
  %12 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 12
  %13 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %14 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 1
  br label %15

15:                                               ; preds = %63, %4
  %16 = phi i32 [ 0, %4 ], [ %30, %63 ]
  %17 = icmp slt i32 %16, %3
  br i1 %17, label %18, label %66

18:                                               ; preds = %15
  %19 = load i32, ptr %8, align 4, !tbaa !75
  %20 = load i32, ptr %9, align 4, !tbaa !74
  %21 = sub nsw i32 %19, %20
  %22 = add nsw i32 %21, %16
  %23 = icmp slt i32 %22, %3
  %24 = sub nsw i32 %3, %16
  %25 = select i1 %23, i32 %21, i32 %24
  %26 = icmp eq i32 %25, 0
  br i1 %26, label %29, label %27

27:                                               ; preds = %18
  %28 = load i32, ptr %10, align 4, !tbaa !47
  tail call fastcc void @convert_samples_short(i32 noundef %1, ptr noundef %2, i32 noundef %16, i32 noundef %28, ptr noundef nonnull %11, i32 noundef %20, i32 noundef %25)
  br label %29

29:                                               ; preds = %27, %18
  %30 = add nsw i32 %25, %16
  %31 = load i32, ptr %9, align 4, !tbaa !74
  %32 = add nsw i32 %31, %25
  store i32 %32, ptr %9, align 4, !tbaa !74
  %33 = icmp eq i32 %30, %3
  br i1 %33, label %63, label %34

34:                                               ; preds = %29
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %5) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %6) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %7) #23
  %35 = load i8, ptr %12, align 4, !tbaa !76
  %36 = icmp eq i8 %35, 0
  br i1 %36, label %38, label %37

37:                                               ; preds = %34
  store i32 2, ptr %13, align 4
  br label %59

38:                                               ; preds = %34
  %39 = call fastcc i32 @vorbis_decode_packet(ptr noundef %0, ptr noundef nonnull %5, ptr noundef nonnull %7, ptr noundef nonnull %6)
  %40 = icmp eq i32 %39, 0
  br i1 %40, label %41, label %42

41:                                               ; preds = %38
  store i32 0, ptr %8, align 4, !tbaa !75
  store i32 0, ptr %9, align 4, !tbaa !74
  br label %59

42:                                               ; preds = %38
  %43 = load i32, ptr %5, align 4, !tbaa !77
  %44 = load i32, ptr %7, align 4, !tbaa !77
  %45 = load i32, ptr %6, align 4, !tbaa !77
  %46 = tail call fastcc i32 @vorbis_finish_frame(ptr noundef %0, i32 noundef %43, i32 noundef %44, i32 noundef %45)
  store i32 %46, ptr %5, align 4, !tbaa !77
  %47 = load i32, ptr %14, align 4, !tbaa !47
  %48 = icmp sgt i32 %47, 0
  br i1 %48, label %49, label %57

49:                                               ; preds = %42, %49
  %50 = phi i32 [ %55, %49 ], [ 0, %42 ]
  %51 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 37, i32 %50
  %52 = load ptr, ptr %51, align 4, !tbaa !17
  %53 = getelementptr inbounds float, ptr %52, i32 %44
  %54 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 38, i32 %50
  store ptr %53, ptr %54, align 4, !tbaa !17
  %55 = add nuw nsw i32 %50, 1
  %56 = icmp eq i32 %55, %47
  br i1 %56, label %57, label %49, !llvm.loop !242

57:                                               ; preds = %49, %42
  store i32 %44, ptr %9, align 4, !tbaa !74
  %58 = add nsw i32 %46, %44
  store i32 %58, ptr %8, align 4, !tbaa !75
  br label %59

59:                                               ; preds = %37, %41, %57
  %60 = phi i32 [ 0, %37 ], [ 0, %41 ], [ %46, %57 ]
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %7) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %6) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %5) #23
  %61 = icmp eq i32 %60, 0
  %62 = select i1 %61, i32 3, i32 0
  br label %63

63:                                               ; preds = %59, %29
  %64 = phi i32 [ 3, %29 ], [ %62, %59 ]
  %65 = icmp eq i32 %64, 0
  br i1 %65, label %15, label %66

66:                                               ; preds = %63, %15
  %67 = phi i32 [ %30, %63 ], [ %16, %15 ]
  ret i32 %67
}

; Function Attrs: nounwind
define dso_local i32 @stb_vorbis_decode_memory(ptr noundef %0, i32 noundef %1, ptr nocapture noundef writeonly %2, ptr noundef writeonly %3, ptr nocapture noundef writeonly %4) local_unnamed_addr #0 {
  %6 = alloca i32, align 4
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %6) #23
  %7 = call ptr @stb_vorbis_open_memory(ptr noundef %0, i32 noundef %1, ptr noundef nonnull %6, ptr noundef null)
  %8 = icmp eq ptr %7, null
  br i1 %8, label %69, label %9

9:                                                ; preds = %5
  %10 = getelementptr inbounds %struct.stb_vorbis, ptr %7, i32 0, i32 1
  %11 = load i32, ptr %10, align 4, !tbaa !47
  %12 = shl nsw i32 %11, 12
  store i32 %11, ptr %2, align 4, !tbaa !77
  %13 = icmp eq ptr %3, null
  br i1 %13, label %16, label %14

14:                                               ; preds = %9
  %15 = load i32, ptr %7, align 4, !tbaa !54
  store i32 %15, ptr %3, align 4, !tbaa !77
  br label %16

16:                                               ; preds = %14, %9
  %17 = shl i32 %11, 13
  %18 = call ptr @malloc(i32 noundef %17) #24
  %19 = icmp eq ptr %18, null
  br i1 %19, label %22, label %20

20:                                               ; preds = %16
  %21 = getelementptr inbounds %struct.stb_vorbis, ptr %7, i32 0, i32 16
  br label %26

22:                                               ; preds = %16
  call fastcc void @vorbis_deinit(ptr noundef nonnull %7)
  %23 = getelementptr inbounds %struct.stb_vorbis, ptr %7, i32 0, i32 16
  %24 = load ptr, ptr %23, align 4, !tbaa !6
  %25 = icmp eq ptr %24, null
  br i1 %25, label %67, label %69

26:                                               ; preds = %20, %57
  %27 = phi i32 [ %58, %57 ], [ %12, %20 ]
  %28 = phi ptr [ %59, %57 ], [ %18, %20 ]
  %29 = phi i32 [ %60, %57 ], [ 0, %20 ]
  %30 = phi i32 [ %62, %57 ], [ 0, %20 ]
  %31 = load i32, ptr %10, align 4, !tbaa !47
  %32 = getelementptr inbounds i16, ptr %28, i32 %29
  %33 = sub nsw i32 %27, %29
  %34 = call i32 @stb_vorbis_get_frame_short_interleaved(ptr noundef nonnull %7, i32 noundef %31, ptr noundef %32, i32 noundef %33)
  %35 = icmp eq i32 %34, 0
  br i1 %35, label %57, label %36

36:                                               ; preds = %26
  %37 = add nsw i32 %34, %30
  %38 = load i32, ptr %10, align 4, !tbaa !47
  %39 = mul nsw i32 %38, %34
  %40 = add nsw i32 %39, %29
  %41 = add nsw i32 %40, %12
  %42 = icmp sgt i32 %41, %27
  br i1 %42, label %43, label %54

43:                                               ; preds = %36
  %44 = shl nsw i32 %27, 1
  %45 = shl i32 %27, 2
  %46 = call ptr @realloc(ptr noundef %28, i32 noundef %45) #25
  %47 = icmp eq ptr %46, null
  br i1 %47, label %48, label %52

48:                                               ; preds = %43
  call void @free(ptr noundef %28)
  call fastcc void @vorbis_deinit(ptr noundef nonnull %7)
  %49 = load ptr, ptr %21, align 4, !tbaa !6
  %50 = icmp eq ptr %49, null
  br i1 %50, label %51, label %52

51:                                               ; preds = %48
  call void @free(ptr noundef %7)
  br label %52

52:                                               ; preds = %51, %48, %43
  %53 = phi ptr [ %46, %43 ], [ %28, %48 ], [ %28, %51 ]
  br i1 %47, label %57, label %54

54:                                               ; preds = %52, %36
  %55 = phi i32 [ %44, %52 ], [ %27, %36 ]
  %56 = phi ptr [ %53, %52 ], [ %28, %36 ]
  br label %57

57:                                               ; preds = %26, %52, %54
  %58 = phi i32 [ %55, %54 ], [ %44, %52 ], [ %27, %26 ]
  %59 = phi ptr [ %56, %54 ], [ %53, %52 ], [ %28, %26 ]
  %60 = phi i32 [ %40, %54 ], [ %40, %52 ], [ %29, %26 ]
  %61 = phi i32 [ 0, %54 ], [ 1, %52 ], [ 2, %26 ]
  %62 = phi i32 [ %37, %54 ], [ %37, %52 ], [ %30, %26 ]
  switch i32 %61, label %69 [
    i32 0, label %26
    i32 2, label %63
  ], !llvm.loop !271

63:                                               ; preds = %57
  store ptr %59, ptr %4, align 4, !tbaa !17
  call fastcc void @vorbis_deinit(ptr noundef nonnull %7)
  %64 = getelementptr inbounds %struct.stb_vorbis, ptr %7, i32 0, i32 16
  %65 = load ptr, ptr %64, align 4, !tbaa !6
  %66 = icmp eq ptr %65, null
  br i1 %66, label %67, label %69

67:                                               ; preds = %63, %22
  %68 = phi i32 [ -2, %22 ], [ %62, %63 ]
  call void @free(ptr noundef %7)
  br label %69

69:                                               ; preds = %57, %67, %63, %22, %5
  %70 = phi i32 [ -1, %5 ], [ -2, %22 ], [ %62, %63 ], [ %68, %67 ], [ -2, %57 ]
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %6) #23
  ret i32 %70
}

; Function Attrs: inaccessiblememonly mustprogress nofree nounwind willreturn allockind("alloc,uninitialized") allocsize(0)
declare noalias noundef ptr @malloc(i32 noundef) local_unnamed_addr #10

; Function Attrs: inaccessiblemem_or_argmemonly mustprogress nounwind willreturn allockind("realloc") allocsize(1)
declare noalias noundef ptr @realloc(ptr allocptr nocapture noundef, i32 noundef) local_unnamed_addr #11

; Function Attrs: inaccessiblemem_or_argmemonly mustprogress nounwind willreturn allockind("free")
declare void @free(ptr allocptr nocapture noundef) local_unnamed_addr #12

; Function Attrs: nounwind
define dso_local i32 @stb_vorbis_get_samples_float_interleaved(ptr noundef %0, i32 noundef %1, ptr nocapture noundef writeonly %2, i32 noundef %3) local_unnamed_addr #0 {
  %5 = alloca i32, align 4
  %6 = alloca i32, align 4
  %7 = alloca i32, align 4
  %8 = sdiv i32 %3, %1
  %9 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 1
  %10 = load i32, ptr %9, align 4, !tbaa !47
  %11 = tail call i32 @llvm.smin.i32(i32 %10, i32 %1)
  %12 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 69
  %13 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 68
  %14 = icmp sgt i32 %11, 0
  %15 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 12
  %16 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %17 = shl i32 %1, 2
  br label %18

18:                                               ; preds = %94, %4
  %19 = phi ptr [ %2, %4 ], [ %61, %94 ]
  %20 = phi i32 [ 0, %4 ], [ %62, %94 ]
  %21 = icmp sgt i32 %8, %20
  br i1 %21, label %22, label %97

22:                                               ; preds = %18
  %23 = load i32, ptr %12, align 4, !tbaa !75
  %24 = load i32, ptr %13, align 4, !tbaa !74
  %25 = sub nsw i32 %23, %24
  %26 = add nsw i32 %25, %20
  %27 = icmp slt i32 %26, %8
  %28 = sub nsw i32 %8, %20
  %29 = select i1 %27, i32 %25, i32 %28
  %30 = icmp sgt i32 %29, 0
  br i1 %30, label %31, label %60

31:                                               ; preds = %22, %56
  %32 = phi i32 [ %58, %56 ], [ 0, %22 ]
  %33 = phi ptr [ %57, %56 ], [ %19, %22 ]
  br i1 %14, label %34, label %36

34:                                               ; preds = %31
  %35 = add nsw i32 %32, %24
  br label %46

36:                                               ; preds = %46, %31
  %37 = phi ptr [ %33, %31 ], [ %53, %46 ]
  %38 = phi i32 [ 0, %31 ], [ %54, %46 ]
  %39 = icmp slt i32 %38, %1
  br i1 %39, label %40, label %56

40:                                               ; preds = %36
  %41 = sub i32 %1, %38
  %42 = shl i32 %41, 2
  tail call void @llvm.memset.p0.i32(ptr align 4 %37, i8 0, i32 %42, i1 false), !tbaa !136
  %43 = mul i32 %38, -4
  %44 = getelementptr i8, ptr %37, i32 %17
  %45 = getelementptr i8, ptr %44, i32 %43
  br label %56

46:                                               ; preds = %34, %46
  %47 = phi i32 [ 0, %34 ], [ %54, %46 ]
  %48 = phi ptr [ %33, %34 ], [ %53, %46 ]
  %49 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 37, i32 %47
  %50 = load ptr, ptr %49, align 4, !tbaa !17
  %51 = getelementptr inbounds float, ptr %50, i32 %35
  %52 = load float, ptr %51, align 4, !tbaa !136
  %53 = getelementptr inbounds float, ptr %48, i32 1
  store float %52, ptr %48, align 4, !tbaa !136
  %54 = add nuw nsw i32 %47, 1
  %55 = icmp eq i32 %54, %11
  br i1 %55, label %36, label %46, !llvm.loop !272

56:                                               ; preds = %40, %36
  %57 = phi ptr [ %37, %36 ], [ %45, %40 ]
  %58 = add nuw nsw i32 %32, 1
  %59 = icmp slt i32 %58, %29
  br i1 %59, label %31, label %60, !llvm.loop !273

60:                                               ; preds = %56, %22
  %61 = phi ptr [ %19, %22 ], [ %57, %56 ]
  %62 = add nsw i32 %29, %20
  %63 = add nsw i32 %29, %24
  store i32 %63, ptr %13, align 4, !tbaa !74
  %64 = icmp eq i32 %62, %8
  br i1 %64, label %94, label %65

65:                                               ; preds = %60
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %5) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %6) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %7) #23
  %66 = load i8, ptr %15, align 4, !tbaa !76
  %67 = icmp eq i8 %66, 0
  br i1 %67, label %69, label %68

68:                                               ; preds = %65
  store i32 2, ptr %16, align 4
  br label %90

69:                                               ; preds = %65
  %70 = call fastcc i32 @vorbis_decode_packet(ptr noundef %0, ptr noundef nonnull %5, ptr noundef nonnull %7, ptr noundef nonnull %6)
  %71 = icmp eq i32 %70, 0
  br i1 %71, label %72, label %73

72:                                               ; preds = %69
  store i32 0, ptr %12, align 4, !tbaa !75
  store i32 0, ptr %13, align 4, !tbaa !74
  br label %90

73:                                               ; preds = %69
  %74 = load i32, ptr %5, align 4, !tbaa !77
  %75 = load i32, ptr %7, align 4, !tbaa !77
  %76 = load i32, ptr %6, align 4, !tbaa !77
  %77 = tail call fastcc i32 @vorbis_finish_frame(ptr noundef %0, i32 noundef %74, i32 noundef %75, i32 noundef %76)
  store i32 %77, ptr %5, align 4, !tbaa !77
  %78 = load i32, ptr %9, align 4, !tbaa !47
  %79 = icmp sgt i32 %78, 0
  br i1 %79, label %80, label %88

80:                                               ; preds = %73, %80
  %81 = phi i32 [ %86, %80 ], [ 0, %73 ]
  %82 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 37, i32 %81
  %83 = load ptr, ptr %82, align 4, !tbaa !17
  %84 = getelementptr inbounds float, ptr %83, i32 %75
  %85 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 38, i32 %81
  store ptr %84, ptr %85, align 4, !tbaa !17
  %86 = add nuw nsw i32 %81, 1
  %87 = icmp eq i32 %86, %78
  br i1 %87, label %88, label %80, !llvm.loop !242

88:                                               ; preds = %80, %73
  store i32 %75, ptr %13, align 4, !tbaa !74
  %89 = add nsw i32 %77, %75
  store i32 %89, ptr %12, align 4, !tbaa !75
  br label %90

90:                                               ; preds = %68, %72, %88
  %91 = phi i32 [ 0, %68 ], [ 0, %72 ], [ %77, %88 ]
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %7) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %6) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %5) #23
  %92 = icmp eq i32 %91, 0
  %93 = select i1 %92, i32 3, i32 0
  br label %94

94:                                               ; preds = %90, %60
  %95 = phi i32 [ 3, %60 ], [ %93, %90 ]
  %96 = icmp eq i32 %95, 0
  br i1 %96, label %18, label %97

97:                                               ; preds = %94, %18
  %98 = phi i32 [ %62, %94 ], [ %20, %18 ]
  ret i32 %98
}

; Function Attrs: nounwind
define dso_local i32 @stb_vorbis_get_samples_float(ptr noundef %0, i32 noundef %1, ptr nocapture noundef readonly %2, i32 noundef %3) local_unnamed_addr #0 {
  %5 = alloca i32, align 4
  %6 = alloca i32, align 4
  %7 = alloca i32, align 4
  %8 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 1
  %9 = load i32, ptr %8, align 4, !tbaa !47
  %10 = tail call i32 @llvm.smin.i32(i32 %9, i32 %1)
  %11 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 69
  %12 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 68
  %13 = icmp sgt i32 %10, 0
  %14 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 12
  %15 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  br label %16

16:                                               ; preds = %88, %4
  %17 = phi i32 [ 0, %4 ], [ %55, %88 ]
  %18 = icmp slt i32 %17, %3
  br i1 %18, label %19, label %91

19:                                               ; preds = %16
  %20 = load i32, ptr %11, align 4, !tbaa !75
  %21 = load i32, ptr %12, align 4, !tbaa !74
  %22 = sub nsw i32 %20, %21
  %23 = add nsw i32 %22, %17
  %24 = icmp slt i32 %23, %3
  %25 = sub nsw i32 %3, %17
  %26 = select i1 %24, i32 %22, i32 %25
  %27 = icmp eq i32 %26, 0
  br i1 %27, label %54, label %28

28:                                               ; preds = %19
  br i1 %13, label %29, label %31

29:                                               ; preds = %28
  %30 = shl i32 %26, 2
  br label %36

31:                                               ; preds = %36, %28
  %32 = phi i32 [ 0, %28 ], [ %45, %36 ]
  %33 = icmp slt i32 %32, %1
  br i1 %33, label %34, label %54

34:                                               ; preds = %31
  %35 = shl i32 %26, 2
  br label %47

36:                                               ; preds = %29, %36
  %37 = phi i32 [ 0, %29 ], [ %45, %36 ]
  %38 = getelementptr inbounds ptr, ptr %2, i32 %37
  %39 = load ptr, ptr %38, align 4, !tbaa !17
  %40 = getelementptr inbounds float, ptr %39, i32 %17
  %41 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 37, i32 %37
  %42 = load ptr, ptr %41, align 4, !tbaa !17
  %43 = load i32, ptr %12, align 4, !tbaa !74
  %44 = getelementptr inbounds float, ptr %42, i32 %43
  tail call void @llvm.memcpy.p0.p0.i32(ptr align 4 %40, ptr align 4 %44, i32 %30, i1 false)
  %45 = add nuw nsw i32 %37, 1
  %46 = icmp eq i32 %45, %10
  br i1 %46, label %31, label %36, !llvm.loop !274

47:                                               ; preds = %34, %47
  %48 = phi i32 [ %32, %34 ], [ %52, %47 ]
  %49 = getelementptr inbounds ptr, ptr %2, i32 %48
  %50 = load ptr, ptr %49, align 4, !tbaa !17
  %51 = getelementptr inbounds float, ptr %50, i32 %17
  tail call void @llvm.memset.p0.i32(ptr align 4 %51, i8 0, i32 %35, i1 false)
  %52 = add nuw nsw i32 %48, 1
  %53 = icmp eq i32 %52, %1
  br i1 %53, label %54, label %47, !llvm.loop !275

54:                                               ; preds = %47, %31, %19
  %55 = add nsw i32 %26, %17
  %56 = load i32, ptr %12, align 4, !tbaa !74
  %57 = add nsw i32 %56, %26
  store i32 %57, ptr %12, align 4, !tbaa !74
  %58 = icmp eq i32 %55, %3
  br i1 %58, label %88, label %59

59:                                               ; preds = %54
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %5) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %6) #23
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %7) #23
  %60 = load i8, ptr %14, align 4, !tbaa !76
  %61 = icmp eq i8 %60, 0
  br i1 %61, label %63, label %62

62:                                               ; preds = %59
  store i32 2, ptr %15, align 4
  br label %84

63:                                               ; preds = %59
  %64 = call fastcc i32 @vorbis_decode_packet(ptr noundef %0, ptr noundef nonnull %5, ptr noundef nonnull %7, ptr noundef nonnull %6)
  %65 = icmp eq i32 %64, 0
  br i1 %65, label %66, label %67

66:                                               ; preds = %63
  store i32 0, ptr %11, align 4, !tbaa !75
  store i32 0, ptr %12, align 4, !tbaa !74
  br label %84

67:                                               ; preds = %63
  %68 = load i32, ptr %5, align 4, !tbaa !77
  %69 = load i32, ptr %7, align 4, !tbaa !77
  %70 = load i32, ptr %6, align 4, !tbaa !77
  %71 = tail call fastcc i32 @vorbis_finish_frame(ptr noundef %0, i32 noundef %68, i32 noundef %69, i32 noundef %70)
  store i32 %71, ptr %5, align 4, !tbaa !77
  %72 = load i32, ptr %8, align 4, !tbaa !47
  %73 = icmp sgt i32 %72, 0
  br i1 %73, label %74, label %82

74:                                               ; preds = %67, %74
  %75 = phi i32 [ %80, %74 ], [ 0, %67 ]
  %76 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 37, i32 %75
  %77 = load ptr, ptr %76, align 4, !tbaa !17
  %78 = getelementptr inbounds float, ptr %77, i32 %69
  %79 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 38, i32 %75
  store ptr %78, ptr %79, align 4, !tbaa !17
  %80 = add nuw nsw i32 %75, 1
  %81 = icmp eq i32 %80, %72
  br i1 %81, label %82, label %74, !llvm.loop !242

82:                                               ; preds = %74, %67
  store i32 %69, ptr %12, align 4, !tbaa !74
  %83 = add nsw i32 %71, %69
  store i32 %83, ptr %11, align 4, !tbaa !75
  br label %84

84:                                               ; preds = %62, %66, %82
  %85 = phi i32 [ 0, %62 ], [ 0, %66 ], [ %71, %82 ]
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %7) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %6) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %5) #23
  %86 = icmp eq i32 %85, 0
  %87 = select i1 %86, i32 3, i32 0
  br label %88

88:                                               ; preds = %84, %54
  %89 = phi i32 [ 3, %54 ], [ %87, %84 ]
  %90 = icmp eq i32 %89, 0
  br i1 %90, label %16, label %91

91:                                               ; preds = %88, %16
  %92 = phi i32 [ %55, %88 ], [ %17, %16 ]
  ret i32 %92
}

; Function Attrs: argmemonly mustprogress nocallback nofree nounwind willreturn writeonly
declare void @llvm.memset.p0.i32(ptr nocapture writeonly, i8, i32, i1 immarg) #13

; Function Attrs: argmemonly mustprogress nofree nounwind readonly willreturn
declare i32 @memcmp(ptr nocapture noundef, ptr nocapture noundef, i32 noundef) local_unnamed_addr #14

; Function Attrs: nounwind
define internal fastcc i32 @vorbis_decode_initial(ptr noundef %0, ptr nocapture noundef writeonly %1, ptr nocapture noundef writeonly %2, ptr nocapture noundef writeonly %3, ptr nocapture noundef writeonly %4, ptr nocapture noundef writeonly %5) unnamed_addr #0 {
  %7 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 69
  store i32 0, ptr %7, align 4, !tbaa !75
  %8 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 68
  store i32 0, ptr %8, align 4, !tbaa !74
  %9 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  %10 = load i32, ptr %9, align 4, !tbaa !99
  %11 = icmp eq i32 %10, 0
  br i1 %11, label %12, label %185

12:                                               ; preds = %6
  %13 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 12
  %14 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  %15 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %16 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  %17 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %18 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %19 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 60
  br label %23

20:                                               ; preds = %60
  %21 = load i32, ptr %9, align 4, !tbaa !99
  %22 = icmp eq i32 %21, 0
  br i1 %22, label %23, label %185, !llvm.loop !276

23:                                               ; preds = %12, %20
  %24 = tail call fastcc i32 @maybe_start_packet(ptr noundef %0)
  %25 = icmp eq i32 %24, 0
  br i1 %25, label %185, label %26

26:                                               ; preds = %23
  %27 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 1)
  %28 = icmp eq i32 %27, 0
  br i1 %28, label %63, label %29

29:                                               ; preds = %26
  %30 = load i8, ptr %13, align 4, !tbaa !76
  %31 = icmp eq i8 %30, 0
  br i1 %31, label %34, label %32

32:                                               ; preds = %29
  %33 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 35, ptr %33, align 4
  br label %185

34:                                               ; preds = %29, %60
  %35 = load i8, ptr %14, align 4, !tbaa !96
  %36 = icmp eq i8 %35, 0
  br i1 %36, label %37, label %43

37:                                               ; preds = %34
  %38 = load i32, ptr %15, align 4, !tbaa !97
  %39 = icmp eq i32 %38, 0
  br i1 %39, label %40, label %60

40:                                               ; preds = %37
  %41 = tail call fastcc i32 @next_segment(ptr noundef %0)
  %42 = icmp eq i32 %41, 0
  br i1 %42, label %60, label %43

43:                                               ; preds = %40, %34
  %44 = load i8, ptr %14, align 4, !tbaa !96
  %45 = icmp eq i8 %44, 0
  br i1 %45, label %46, label %47

46:                                               ; preds = %43
  tail call void @__assert_fail(ptr noundef nonnull @.str.7, ptr noundef nonnull @.str.1, i32 noundef 1569, ptr noundef nonnull @__func__.get8_packet_raw) #23
  br label %47

47:                                               ; preds = %46, %43
  %48 = load i8, ptr %14, align 4, !tbaa !96
  %49 = add i8 %48, -1
  store i8 %49, ptr %14, align 4, !tbaa !96
  %50 = load i32, ptr %16, align 4, !tbaa !98
  %51 = add nsw i32 %50, 1
  store i32 %51, ptr %16, align 4, !tbaa !98
  %52 = load ptr, ptr %17, align 4, !tbaa !94
  %53 = load ptr, ptr %18, align 4, !tbaa !95
  %54 = icmp ult ptr %52, %53
  br i1 %54, label %56, label %55

55:                                               ; preds = %47
  store i32 1, ptr %9, align 4, !tbaa !99
  br label %60

56:                                               ; preds = %47
  %57 = getelementptr inbounds i8, ptr %52, i32 1
  store ptr %57, ptr %17, align 4, !tbaa !94
  %58 = load i8, ptr %52, align 1, !tbaa !81
  %59 = zext i8 %58 to i32
  br label %60

60:                                               ; preds = %37, %40, %55, %56
  %61 = phi i32 [ -1, %37 ], [ -1, %40 ], [ 0, %55 ], [ %59, %56 ]
  store i32 0, ptr %19, align 4, !tbaa !100
  %62 = icmp eq i32 %61, -1
  br i1 %62, label %20, label %34, !llvm.loop !276

63:                                               ; preds = %26
  %64 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 16
  %65 = load ptr, ptr %64, align 4, !tbaa !6
  %66 = icmp eq ptr %65, null
  br i1 %66, label %74, label %67

67:                                               ; preds = %63
  %68 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 16, i32 1
  %69 = load i32, ptr %68, align 4, !tbaa !126
  %70 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 18
  %71 = load i32, ptr %70, align 4, !tbaa !127
  %72 = icmp eq i32 %69, %71
  br i1 %72, label %74, label %73

73:                                               ; preds = %67
  tail call void @__assert_fail(ptr noundef nonnull @.str.5, ptr noundef nonnull @.str.1, i32 noundef 3143, ptr noundef nonnull @__func__.vorbis_decode_initial) #23
  br label %74

74:                                               ; preds = %73, %67, %63
  %75 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 34
  %76 = load i32, ptr %75, align 4, !tbaa !220
  %77 = add nsw i32 %76, -1
  %78 = icmp slt i32 %76, 1
  br i1 %78, label %131, label %79

79:                                               ; preds = %74
  %80 = icmp slt i32 %76, 16385
  br i1 %80, label %81, label %101

81:                                               ; preds = %79
  %82 = icmp slt i32 %76, 17
  br i1 %82, label %83, label %87

83:                                               ; preds = %81
  %84 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %77
  %85 = load i8, ptr %84, align 1, !tbaa !81
  %86 = sext i8 %85 to i32
  br label %131

87:                                               ; preds = %81
  %88 = icmp slt i32 %76, 513
  br i1 %88, label %89, label %95

89:                                               ; preds = %87
  %90 = ashr i32 %77, 5
  %91 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %90
  %92 = load i8, ptr %91, align 1, !tbaa !81
  %93 = sext i8 %92 to i32
  %94 = add nsw i32 %93, 5
  br label %131

95:                                               ; preds = %87
  %96 = ashr i32 %77, 10
  %97 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %96
  %98 = load i8, ptr %97, align 1, !tbaa !81
  %99 = sext i8 %98 to i32
  %100 = add nsw i32 %99, 10
  br label %131

101:                                              ; preds = %79
  %102 = icmp slt i32 %76, 16777217
  br i1 %102, label %103, label %117

103:                                              ; preds = %101
  %104 = icmp slt i32 %76, 524289
  br i1 %104, label %105, label %111

105:                                              ; preds = %103
  %106 = ashr i32 %77, 15
  %107 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %106
  %108 = load i8, ptr %107, align 1, !tbaa !81
  %109 = sext i8 %108 to i32
  %110 = add nsw i32 %109, 15
  br label %131

111:                                              ; preds = %103
  %112 = ashr i32 %77, 20
  %113 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %112
  %114 = load i8, ptr %113, align 1, !tbaa !81
  %115 = sext i8 %114 to i32
  %116 = add nsw i32 %115, 20
  br label %131

117:                                              ; preds = %101
  %118 = icmp slt i32 %76, 536870913
  br i1 %118, label %119, label %125

119:                                              ; preds = %117
  %120 = ashr i32 %77, 25
  %121 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %120
  %122 = load i8, ptr %121, align 1, !tbaa !81
  %123 = sext i8 %122 to i32
  %124 = add nsw i32 %123, 25
  br label %131

125:                                              ; preds = %117
  %126 = ashr i32 %77, 30
  %127 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %126
  %128 = load i8, ptr %127, align 1, !tbaa !81
  %129 = sext i8 %128 to i32
  %130 = add nsw i32 %129, 30
  br label %131

131:                                              ; preds = %74, %83, %89, %95, %105, %111, %119, %125
  %132 = phi i32 [ %86, %83 ], [ %94, %89 ], [ %100, %95 ], [ %110, %105 ], [ %116, %111 ], [ %124, %119 ], [ %130, %125 ], [ 0, %74 ]
  %133 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef %132)
  %134 = icmp eq i32 %133, -1
  br i1 %134, label %185, label %135

135:                                              ; preds = %131
  %136 = load i32, ptr %75, align 4, !tbaa !220
  %137 = icmp slt i32 %133, %136
  br i1 %137, label %138, label %185

138:                                              ; preds = %135
  store i32 %133, ptr %5, align 4, !tbaa !77
  %139 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 35
  %140 = getelementptr inbounds %struct.Mode, ptr %139, i32 %133
  %141 = load i8, ptr %140, align 2, !tbaa !108
  %142 = icmp eq i8 %141, 0
  br i1 %142, label %149, label %143

143:                                              ; preds = %138
  %144 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 23
  %145 = load i32, ptr %144, align 4, !tbaa !62
  %146 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 1)
  %147 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef 1)
  %148 = icmp ne i32 %146, 0
  br label %152

149:                                              ; preds = %138
  %150 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 22
  %151 = load i32, ptr %150, align 4, !tbaa !148
  br label %152

152:                                              ; preds = %149, %143
  %153 = phi i32 [ %145, %143 ], [ %151, %149 ]
  %154 = phi i1 [ %148, %143 ], [ false, %149 ]
  %155 = phi i32 [ %147, %143 ], [ 0, %149 ]
  %156 = ashr i32 %153, 1
  %157 = load i8, ptr %140, align 2, !tbaa !108
  %158 = icmp eq i8 %157, 0
  %159 = select i1 %158, i1 true, i1 %154
  br i1 %159, label %168, label %160

160:                                              ; preds = %152
  %161 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 22
  %162 = load i32, ptr %161, align 4, !tbaa !148
  %163 = sub nsw i32 %153, %162
  %164 = ashr i32 %163, 2
  store i32 %164, ptr %1, align 4, !tbaa !77
  %165 = load i32, ptr %161, align 4, !tbaa !148
  %166 = add nsw i32 %165, %153
  %167 = ashr i32 %166, 2
  br label %169

168:                                              ; preds = %152
  store i32 0, ptr %1, align 4, !tbaa !77
  br label %169

169:                                              ; preds = %168, %160
  %170 = phi i32 [ %167, %160 ], [ %156, %168 ]
  store i32 %170, ptr %2, align 4, !tbaa !77
  %171 = icmp ne i32 %155, 0
  %172 = select i1 %158, i1 true, i1 %171
  br i1 %172, label %182, label %173

173:                                              ; preds = %169
  %174 = mul nsw i32 %153, 3
  %175 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 22
  %176 = load i32, ptr %175, align 4, !tbaa !148
  %177 = sub nsw i32 %174, %176
  %178 = ashr i32 %177, 2
  store i32 %178, ptr %3, align 4, !tbaa !77
  %179 = load i32, ptr %175, align 4, !tbaa !148
  %180 = add nsw i32 %179, %174
  %181 = ashr i32 %180, 2
  br label %183

182:                                              ; preds = %169
  store i32 %156, ptr %3, align 4, !tbaa !77
  br label %183

183:                                              ; preds = %182, %173
  %184 = phi i32 [ %181, %173 ], [ %153, %182 ]
  store i32 %184, ptr %4, align 4, !tbaa !77
  br label %185

185:                                              ; preds = %20, %23, %6, %135, %131, %183, %32
  %186 = phi i32 [ 0, %32 ], [ 1, %183 ], [ 0, %131 ], [ 0, %135 ], [ 0, %6 ], [ 0, %23 ], [ 0, %20 ]
  ret i32 %186
}

; Function Attrs: nounwind
define internal fastcc i32 @get_bits(ptr noundef %0, i32 noundef %1) unnamed_addr #0 {
  %3 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 60
  %4 = load i32, ptr %3, align 4, !tbaa !100
  %5 = icmp slt i32 %4, 0
  br i1 %5, label %74, label %6

6:                                                ; preds = %2
  %7 = icmp slt i32 %4, %1
  br i1 %7, label %8, label %134

8:                                                ; preds = %6
  %9 = icmp sgt i32 %1, 24
  br i1 %9, label %10, label %83

10:                                               ; preds = %8
  %11 = icmp slt i32 %4, 24
  br i1 %11, label %12, label %63

12:                                               ; preds = %10
  %13 = icmp eq i32 %4, 0
  br i1 %13, label %14, label %16

14:                                               ; preds = %12
  %15 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  store i32 0, ptr %15, align 4, !tbaa !118
  br label %16

16:                                               ; preds = %14, %12
  %17 = load i32, ptr %3, align 4, !tbaa !100
  %18 = icmp slt i32 %17, 24
  br i1 %18, label %19, label %63

19:                                               ; preds = %16
  %20 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  %21 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %22 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  %23 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %24 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %25 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  %26 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  br label %27

27:                                               ; preds = %19, %56
  %28 = load i8, ptr %20, align 4, !tbaa !96
  %29 = icmp eq i8 %28, 0
  br i1 %29, label %30, label %36

30:                                               ; preds = %27
  %31 = load i32, ptr %21, align 4, !tbaa !97
  %32 = icmp eq i32 %31, 0
  br i1 %32, label %33, label %53

33:                                               ; preds = %30
  %34 = tail call fastcc i32 @next_segment(ptr noundef %0)
  %35 = icmp eq i32 %34, 0
  br i1 %35, label %53, label %36

36:                                               ; preds = %33, %27
  %37 = load i8, ptr %20, align 4, !tbaa !96
  %38 = icmp eq i8 %37, 0
  br i1 %38, label %39, label %40

39:                                               ; preds = %36
  tail call void @__assert_fail(ptr noundef nonnull @.str.7, ptr noundef nonnull @.str.1, i32 noundef 1569, ptr noundef nonnull @__func__.get8_packet_raw) #23
  br label %40

40:                                               ; preds = %39, %36
  %41 = load i8, ptr %20, align 4, !tbaa !96
  %42 = add i8 %41, -1
  store i8 %42, ptr %20, align 4, !tbaa !96
  %43 = load i32, ptr %22, align 4, !tbaa !98
  %44 = add nsw i32 %43, 1
  store i32 %44, ptr %22, align 4, !tbaa !98
  %45 = load ptr, ptr %23, align 4, !tbaa !94
  %46 = load ptr, ptr %24, align 4, !tbaa !95
  %47 = icmp ult ptr %45, %46
  br i1 %47, label %49, label %48

48:                                               ; preds = %40
  store i32 1, ptr %25, align 4, !tbaa !99
  br label %53

49:                                               ; preds = %40
  %50 = getelementptr inbounds i8, ptr %45, i32 1
  store ptr %50, ptr %23, align 4, !tbaa !94
  %51 = load i8, ptr %45, align 1, !tbaa !81
  %52 = zext i8 %51 to i32
  br label %53

53:                                               ; preds = %30, %33, %48, %49
  %54 = phi i32 [ -1, %30 ], [ -1, %33 ], [ 0, %48 ], [ %52, %49 ]
  %55 = icmp eq i32 %54, -1
  br i1 %55, label %76, label %56

56:                                               ; preds = %53
  %57 = load i32, ptr %3, align 4, !tbaa !100
  %58 = shl i32 %54, %57
  %59 = load i32, ptr %26, align 4, !tbaa !118
  %60 = add i32 %59, %58
  store i32 %60, ptr %26, align 4, !tbaa !118
  %61 = add nsw i32 %57, 8
  store i32 %61, ptr %3, align 4, !tbaa !100
  %62 = icmp slt i32 %57, 16
  br i1 %62, label %27, label %63, !llvm.loop !277

63:                                               ; preds = %56, %16, %10
  %64 = load i32, ptr %3, align 4, !tbaa !100
  %65 = icmp slt i32 %64, 24
  br i1 %65, label %66, label %67

66:                                               ; preds = %63
  tail call void @__assert_fail(ptr noundef nonnull @.str.6, ptr noundef nonnull @.str.1, i32 noundef 1623, ptr noundef nonnull @__func__.get_bits) #23
  br label %67

67:                                               ; preds = %66, %63
  %68 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  %69 = load i32, ptr %68, align 4, !tbaa !118
  %70 = and i32 %69, 16777215
  %71 = lshr i32 %69, 24
  store i32 %71, ptr %68, align 4, !tbaa !118
  %72 = load i32, ptr %3, align 4, !tbaa !100
  %73 = add nsw i32 %72, -24
  br label %76

74:                                               ; preds = %138, %2, %147, %76
  %75 = phi i32 [ %82, %76 ], [ %143, %138 ], [ 0, %2 ], [ 0, %147 ]
  ret i32 %75

76:                                               ; preds = %53, %67
  %77 = phi i32 [ %73, %67 ], [ -1, %53 ]
  %78 = phi i32 [ %70, %67 ], [ 0, %53 ]
  store i32 %77, ptr %3, align 4, !tbaa !100
  %79 = add nsw i32 %1, -24
  %80 = tail call fastcc i32 @get_bits(ptr noundef %0, i32 noundef %79)
  %81 = shl i32 %80, 24
  %82 = or i32 %81, %78
  br label %74

83:                                               ; preds = %8
  %84 = icmp eq i32 %4, 0
  br i1 %84, label %85, label %87

85:                                               ; preds = %83
  %86 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  store i32 0, ptr %86, align 4, !tbaa !118
  br label %87

87:                                               ; preds = %85, %83
  %88 = load i32, ptr %3, align 4, !tbaa !100
  %89 = icmp slt i32 %88, %1
  br i1 %89, label %90, label %134

90:                                               ; preds = %87
  %91 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  %92 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %93 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  %94 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %95 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %96 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  %97 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  br label %98

98:                                               ; preds = %90, %127
  %99 = load i8, ptr %91, align 4, !tbaa !96
  %100 = icmp eq i8 %99, 0
  br i1 %100, label %101, label %107

101:                                              ; preds = %98
  %102 = load i32, ptr %92, align 4, !tbaa !97
  %103 = icmp eq i32 %102, 0
  br i1 %103, label %104, label %124

104:                                              ; preds = %101
  %105 = tail call fastcc i32 @next_segment(ptr noundef %0)
  %106 = icmp eq i32 %105, 0
  br i1 %106, label %124, label %107

107:                                              ; preds = %104, %98
  %108 = load i8, ptr %91, align 4, !tbaa !96
  %109 = icmp eq i8 %108, 0
  br i1 %109, label %110, label %111

110:                                              ; preds = %107
  tail call void @__assert_fail(ptr noundef nonnull @.str.7, ptr noundef nonnull @.str.1, i32 noundef 1569, ptr noundef nonnull @__func__.get8_packet_raw) #23
  br label %111

111:                                              ; preds = %110, %107
  %112 = load i8, ptr %91, align 4, !tbaa !96
  %113 = add i8 %112, -1
  store i8 %113, ptr %91, align 4, !tbaa !96
  %114 = load i32, ptr %93, align 4, !tbaa !98
  %115 = add nsw i32 %114, 1
  store i32 %115, ptr %93, align 4, !tbaa !98
  %116 = load ptr, ptr %94, align 4, !tbaa !94
  %117 = load ptr, ptr %95, align 4, !tbaa !95
  %118 = icmp ult ptr %116, %117
  br i1 %118, label %120, label %119

119:                                              ; preds = %111
  store i32 1, ptr %96, align 4, !tbaa !99
  br label %124

120:                                              ; preds = %111
  %121 = getelementptr inbounds i8, ptr %116, i32 1
  store ptr %121, ptr %94, align 4, !tbaa !94
  %122 = load i8, ptr %116, align 1, !tbaa !81
  %123 = zext i8 %122 to i32
  br label %124

124:                                              ; preds = %101, %104, %119, %120
  %125 = phi i32 [ -1, %101 ], [ -1, %104 ], [ 0, %119 ], [ %123, %120 ]
  %126 = icmp eq i32 %125, -1
  br i1 %126, label %147, label %127

127:                                              ; preds = %124
  %128 = load i32, ptr %3, align 4, !tbaa !100
  %129 = shl i32 %125, %128
  %130 = load i32, ptr %97, align 4, !tbaa !118
  %131 = add i32 %130, %129
  store i32 %131, ptr %97, align 4, !tbaa !118
  %132 = add nsw i32 %128, 8
  store i32 %132, ptr %3, align 4, !tbaa !100
  %133 = icmp slt i32 %132, %1
  br i1 %133, label %98, label %134, !llvm.loop !277

134:                                              ; preds = %127, %87, %6
  %135 = load i32, ptr %3, align 4, !tbaa !100
  %136 = icmp slt i32 %135, %1
  br i1 %136, label %137, label %138

137:                                              ; preds = %134
  tail call void @__assert_fail(ptr noundef nonnull @.str.6, ptr noundef nonnull @.str.1, i32 noundef 1623, ptr noundef nonnull @__func__.get_bits) #23
  br label %138

138:                                              ; preds = %134, %137
  %139 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  %140 = load i32, ptr %139, align 4, !tbaa !118
  %141 = shl nsw i32 -1, %1
  %142 = xor i32 %141, -1
  %143 = and i32 %140, %142
  %144 = lshr i32 %140, %1
  store i32 %144, ptr %139, align 4, !tbaa !118
  %145 = load i32, ptr %3, align 4, !tbaa !100
  %146 = sub nsw i32 %145, %1
  store i32 %146, ptr %3, align 4, !tbaa !100
  br label %74

147:                                              ; preds = %124
  store i32 -1, ptr %3, align 4, !tbaa !100
  br label %74
}

; Function Attrs: mustprogress nofree norecurse nosync nounwind readnone willreturn
define internal fastcc i32 @ilog(i32 noundef %0) unnamed_addr #15 {
  %2 = icmp slt i32 %0, 0
  br i1 %2, label %55, label %3

3:                                                ; preds = %1
  %4 = icmp slt i32 %0, 16384
  br i1 %4, label %5, label %25

5:                                                ; preds = %3
  %6 = icmp slt i32 %0, 16
  br i1 %6, label %7, label %11

7:                                                ; preds = %5
  %8 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %0
  %9 = load i8, ptr %8, align 1, !tbaa !81
  %10 = sext i8 %9 to i32
  br label %55

11:                                               ; preds = %5
  %12 = icmp slt i32 %0, 512
  br i1 %12, label %13, label %19

13:                                               ; preds = %11
  %14 = ashr i32 %0, 5
  %15 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %14
  %16 = load i8, ptr %15, align 1, !tbaa !81
  %17 = sext i8 %16 to i32
  %18 = add nsw i32 %17, 5
  br label %55

19:                                               ; preds = %11
  %20 = ashr i32 %0, 10
  %21 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %20
  %22 = load i8, ptr %21, align 1, !tbaa !81
  %23 = sext i8 %22 to i32
  %24 = add nsw i32 %23, 10
  br label %55

25:                                               ; preds = %3
  %26 = icmp slt i32 %0, 16777216
  br i1 %26, label %27, label %41

27:                                               ; preds = %25
  %28 = icmp slt i32 %0, 524288
  br i1 %28, label %29, label %35

29:                                               ; preds = %27
  %30 = ashr i32 %0, 15
  %31 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %30
  %32 = load i8, ptr %31, align 1, !tbaa !81
  %33 = sext i8 %32 to i32
  %34 = add nsw i32 %33, 15
  br label %55

35:                                               ; preds = %27
  %36 = ashr i32 %0, 20
  %37 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %36
  %38 = load i8, ptr %37, align 1, !tbaa !81
  %39 = sext i8 %38 to i32
  %40 = add nsw i32 %39, 20
  br label %55

41:                                               ; preds = %25
  %42 = icmp slt i32 %0, 536870912
  br i1 %42, label %43, label %49

43:                                               ; preds = %41
  %44 = ashr i32 %0, 25
  %45 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %44
  %46 = load i8, ptr %45, align 1, !tbaa !81
  %47 = sext i8 %46 to i32
  %48 = add nsw i32 %47, 25
  br label %55

49:                                               ; preds = %41
  %50 = ashr i32 %0, 30
  %51 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %50
  %52 = load i8, ptr %51, align 1, !tbaa !81
  %53 = sext i8 %52 to i32
  %54 = add nsw i32 %53, 30
  br label %55

55:                                               ; preds = %1, %49, %43, %35, %29, %19, %13, %7
  %56 = phi i32 [ %10, %7 ], [ %18, %13 ], [ %24, %19 ], [ %34, %29 ], [ %40, %35 ], [ %48, %43 ], [ %54, %49 ], [ 0, %1 ]
  ret i32 %56
}

; Function Attrs: nounwind
define internal fastcc i32 @next_segment(ptr noundef %0) unnamed_addr #0 {
  %2 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %3 = load i32, ptr %2, align 4, !tbaa !97
  %4 = icmp eq i32 %3, 0
  br i1 %4, label %5, label %76

5:                                                ; preds = %1
  %6 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 56
  %7 = load i32, ptr %6, align 4, !tbaa !91
  %8 = icmp eq i32 %7, -1
  br i1 %8, label %9, label %56

9:                                                ; preds = %5
  %10 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 51
  %11 = load i32, ptr %10, align 4, !tbaa !104
  %12 = add nsw i32 %11, -1
  %13 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 58
  store i32 %12, ptr %13, align 4, !tbaa !144
  %14 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %15 = load ptr, ptr %14, align 4, !tbaa !94
  %16 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %17 = load ptr, ptr %16, align 4, !tbaa !95
  %18 = icmp ult ptr %15, %17
  br i1 %18, label %19, label %41

19:                                               ; preds = %9
  %20 = getelementptr inbounds i8, ptr %15, i32 1
  store ptr %20, ptr %14, align 4, !tbaa !94
  %21 = load i8, ptr %15, align 1, !tbaa !81
  %22 = icmp eq i8 %21, 79
  br i1 %22, label %23, label %43

23:                                               ; preds = %19
  %24 = icmp ult ptr %20, %17
  br i1 %24, label %25, label %41

25:                                               ; preds = %23
  %26 = getelementptr inbounds i8, ptr %15, i32 2
  store ptr %26, ptr %14, align 4, !tbaa !94
  %27 = load i8, ptr %20, align 1, !tbaa !81
  %28 = icmp eq i8 %27, 103
  br i1 %28, label %29, label %43

29:                                               ; preds = %25
  %30 = icmp ult ptr %26, %17
  br i1 %30, label %31, label %41

31:                                               ; preds = %29
  %32 = getelementptr inbounds i8, ptr %15, i32 3
  store ptr %32, ptr %14, align 4, !tbaa !94
  %33 = load i8, ptr %26, align 1, !tbaa !81
  %34 = icmp eq i8 %33, 103
  br i1 %34, label %35, label %43

35:                                               ; preds = %31
  %36 = icmp ult ptr %32, %17
  br i1 %36, label %37, label %41

37:                                               ; preds = %35
  %38 = getelementptr inbounds i8, ptr %15, i32 4
  store ptr %38, ptr %14, align 4, !tbaa !94
  %39 = load i8, ptr %32, align 1, !tbaa !81
  %40 = icmp eq i8 %39, 83
  br i1 %40, label %45, label %43

41:                                               ; preds = %35, %29, %23, %9
  %42 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %42, align 4, !tbaa !99
  br label %43

43:                                               ; preds = %41, %37, %31, %25, %19
  %44 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 30, ptr %44, align 4
  br label %48

45:                                               ; preds = %37
  %46 = tail call fastcc i32 @start_page_no_capturepattern(ptr noundef %0)
  %47 = icmp eq i32 %46, 0
  br i1 %47, label %48, label %49

48:                                               ; preds = %43, %45
  store i32 1, ptr %2, align 4, !tbaa !97
  br label %76

49:                                               ; preds = %45
  %50 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 53
  %51 = load i8, ptr %50, align 1, !tbaa !146
  %52 = and i8 %51, 1
  %53 = icmp eq i8 %52, 0
  br i1 %53, label %54, label %56

54:                                               ; preds = %49
  %55 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 32, ptr %55, align 4
  br label %76

56:                                               ; preds = %49, %5
  %57 = load i32, ptr %6, align 4, !tbaa !91
  %58 = add nsw i32 %57, 1
  store i32 %58, ptr %6, align 4, !tbaa !91
  %59 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 52, i32 %57
  %60 = load i8, ptr %59, align 1, !tbaa !81
  %61 = zext i8 %60 to i32
  %62 = icmp eq i8 %60, -1
  br i1 %62, label %65, label %63

63:                                               ; preds = %56
  store i32 1, ptr %2, align 4, !tbaa !97
  %64 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 58
  store i32 %57, ptr %64, align 4, !tbaa !144
  br label %65

65:                                               ; preds = %63, %56
  %66 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 51
  %67 = load i32, ptr %66, align 4, !tbaa !104
  %68 = icmp slt i32 %58, %67
  br i1 %68, label %70, label %69

69:                                               ; preds = %65
  store i32 -1, ptr %6, align 4, !tbaa !91
  br label %70

70:                                               ; preds = %69, %65
  %71 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  %72 = load i8, ptr %71, align 4, !tbaa !96
  %73 = icmp eq i8 %72, 0
  br i1 %73, label %75, label %74

74:                                               ; preds = %70
  tail call void @__assert_fail(ptr noundef nonnull @.str.8, ptr noundef nonnull @.str.1, i32 noundef 1555, ptr noundef nonnull @__func__.next_segment) #23
  br label %75

75:                                               ; preds = %70, %74
  store i8 %60, ptr %71, align 4, !tbaa !96
  br label %76

76:                                               ; preds = %1, %75, %54, %48
  %77 = phi i32 [ %61, %75 ], [ 0, %54 ], [ 0, %48 ], [ 0, %1 ]
  ret i32 %77
}

; Function Attrs: nofree nosync nounwind
define internal fastcc i32 @start_page(ptr noundef %0) unnamed_addr #6 {
  %2 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %3 = load ptr, ptr %2, align 4, !tbaa !94
  %4 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %5 = load ptr, ptr %4, align 4, !tbaa !95
  %6 = icmp ult ptr %3, %5
  br i1 %6, label %7, label %29

7:                                                ; preds = %1
  %8 = getelementptr inbounds i8, ptr %3, i32 1
  store ptr %8, ptr %2, align 4, !tbaa !94
  %9 = load i8, ptr %3, align 1, !tbaa !81
  %10 = icmp eq i8 %9, 79
  br i1 %10, label %11, label %31

11:                                               ; preds = %7
  %12 = icmp ult ptr %8, %5
  br i1 %12, label %13, label %29

13:                                               ; preds = %11
  %14 = getelementptr inbounds i8, ptr %3, i32 2
  store ptr %14, ptr %2, align 4, !tbaa !94
  %15 = load i8, ptr %8, align 1, !tbaa !81
  %16 = icmp eq i8 %15, 103
  br i1 %16, label %17, label %31

17:                                               ; preds = %13
  %18 = icmp ult ptr %14, %5
  br i1 %18, label %19, label %29

19:                                               ; preds = %17
  %20 = getelementptr inbounds i8, ptr %3, i32 3
  store ptr %20, ptr %2, align 4, !tbaa !94
  %21 = load i8, ptr %14, align 1, !tbaa !81
  %22 = icmp eq i8 %21, 103
  br i1 %22, label %23, label %31

23:                                               ; preds = %19
  %24 = icmp ult ptr %20, %5
  br i1 %24, label %25, label %29

25:                                               ; preds = %23
  %26 = getelementptr inbounds i8, ptr %3, i32 4
  store ptr %26, ptr %2, align 4, !tbaa !94
  %27 = load i8, ptr %20, align 1, !tbaa !81
  %28 = icmp eq i8 %27, 83
  br i1 %28, label %33, label %31

29:                                               ; preds = %23, %17, %11, %1
  %30 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %30, align 4, !tbaa !99
  br label %31

31:                                               ; preds = %29, %7, %13, %19, %25
  %32 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 30, ptr %32, align 4
  br label %35

33:                                               ; preds = %25
  %34 = tail call fastcc i32 @start_page_no_capturepattern(ptr noundef %0)
  br label %35

35:                                               ; preds = %33, %31
  %36 = phi i32 [ %34, %33 ], [ 0, %31 ]
  ret i32 %36
}

; Function Attrs: nofree nosync nounwind
define internal fastcc i32 @start_page_no_capturepattern(ptr noundef %0) unnamed_addr #6 {
  %2 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 55
  %3 = load i8, ptr %2, align 1, !tbaa !72
  %4 = icmp eq i8 %3, 0
  br i1 %4, label %19, label %5

5:                                                ; preds = %1
  %6 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 12
  %7 = load i8, ptr %6, align 4, !tbaa !76
  %8 = icmp eq i8 %7, 0
  br i1 %8, label %9, label %19

9:                                                ; preds = %5
  %10 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %11 = load ptr, ptr %10, align 4, !tbaa !94
  %12 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 9
  %13 = load ptr, ptr %12, align 4, !tbaa !226
  %14 = ptrtoint ptr %11 to i32
  %15 = ptrtoint ptr %13 to i32
  %16 = add i32 %14, -4
  %17 = sub i32 %16, %15
  %18 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 14
  store i32 %17, ptr %18, align 4, !tbaa !278
  br label %19

19:                                               ; preds = %9, %5, %1
  %20 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %21 = load ptr, ptr %20, align 4, !tbaa !94
  %22 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %23 = load ptr, ptr %22, align 4, !tbaa !95
  %24 = icmp ult ptr %21, %23
  br i1 %24, label %27, label %25

25:                                               ; preds = %19
  %26 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %26, align 4, !tbaa !99
  br label %30

27:                                               ; preds = %19
  %28 = getelementptr inbounds i8, ptr %21, i32 1
  store ptr %28, ptr %20, align 4, !tbaa !94
  %29 = load i8, ptr %21, align 1, !tbaa !81
  br label %30

30:                                               ; preds = %25, %27
  %31 = phi i8 [ 0, %25 ], [ %29, %27 ]
  %32 = icmp eq i8 %31, 0
  br i1 %32, label %35, label %33

33:                                               ; preds = %30
  %34 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 31, ptr %34, align 4
  br label %302

35:                                               ; preds = %30
  %36 = load ptr, ptr %20, align 4, !tbaa !94
  %37 = icmp ult ptr %36, %23
  br i1 %37, label %40, label %38

38:                                               ; preds = %35
  %39 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %39, align 4, !tbaa !99
  br label %43

40:                                               ; preds = %35
  %41 = getelementptr inbounds i8, ptr %36, i32 1
  store ptr %41, ptr %20, align 4, !tbaa !94
  %42 = load i8, ptr %36, align 1, !tbaa !81
  br label %43

43:                                               ; preds = %38, %40
  %44 = phi i8 [ 0, %38 ], [ %42, %40 ]
  %45 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 53
  store i8 %44, ptr %45, align 1, !tbaa !146
  %46 = load ptr, ptr %20, align 4, !tbaa !94
  %47 = icmp ult ptr %46, %23
  br i1 %47, label %50, label %48

48:                                               ; preds = %43
  %49 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %49, align 4, !tbaa !99
  br label %54

50:                                               ; preds = %43
  %51 = getelementptr inbounds i8, ptr %46, i32 1
  store ptr %51, ptr %20, align 4, !tbaa !94
  %52 = load i8, ptr %46, align 1, !tbaa !81
  %53 = zext i8 %52 to i32
  br label %54

54:                                               ; preds = %50, %48
  %55 = phi i32 [ 0, %48 ], [ %53, %50 ]
  %56 = load ptr, ptr %20, align 4, !tbaa !94
  %57 = icmp ult ptr %56, %23
  br i1 %57, label %60, label %58

58:                                               ; preds = %54
  %59 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %59, align 4, !tbaa !99
  br label %65

60:                                               ; preds = %54
  %61 = getelementptr inbounds i8, ptr %56, i32 1
  store ptr %61, ptr %20, align 4, !tbaa !94
  %62 = load i8, ptr %56, align 1, !tbaa !81
  %63 = zext i8 %62 to i32
  %64 = shl nuw nsw i32 %63, 8
  br label %65

65:                                               ; preds = %60, %58
  %66 = phi i32 [ 0, %58 ], [ %64, %60 ]
  %67 = load ptr, ptr %20, align 4, !tbaa !94
  %68 = icmp ult ptr %67, %23
  br i1 %68, label %71, label %69

69:                                               ; preds = %65
  %70 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %70, align 4, !tbaa !99
  br label %76

71:                                               ; preds = %65
  %72 = getelementptr inbounds i8, ptr %67, i32 1
  store ptr %72, ptr %20, align 4, !tbaa !94
  %73 = load i8, ptr %67, align 1, !tbaa !81
  %74 = zext i8 %73 to i32
  %75 = shl nuw nsw i32 %74, 16
  br label %76

76:                                               ; preds = %71, %69
  %77 = phi i32 [ 0, %69 ], [ %75, %71 ]
  %78 = load ptr, ptr %20, align 4, !tbaa !94
  %79 = icmp ult ptr %78, %23
  br i1 %79, label %82, label %80

80:                                               ; preds = %76
  %81 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %81, align 4, !tbaa !99
  br label %87

82:                                               ; preds = %76
  %83 = getelementptr inbounds i8, ptr %78, i32 1
  store ptr %83, ptr %20, align 4, !tbaa !94
  %84 = load i8, ptr %78, align 1, !tbaa !81
  %85 = zext i8 %84 to i32
  %86 = shl nuw i32 %85, 24
  br label %87

87:                                               ; preds = %80, %82
  %88 = phi i32 [ 0, %80 ], [ %86, %82 ]
  %89 = or i32 %66, %55
  %90 = or i32 %89, %77
  %91 = or i32 %90, %88
  %92 = load ptr, ptr %20, align 4, !tbaa !94
  %93 = icmp ult ptr %92, %23
  br i1 %93, label %96, label %94

94:                                               ; preds = %87
  %95 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %95, align 4, !tbaa !99
  br label %100

96:                                               ; preds = %87
  %97 = getelementptr inbounds i8, ptr %92, i32 1
  store ptr %97, ptr %20, align 4, !tbaa !94
  %98 = load i8, ptr %92, align 1, !tbaa !81
  %99 = zext i8 %98 to i32
  br label %100

100:                                              ; preds = %96, %94
  %101 = phi i32 [ 0, %94 ], [ %99, %96 ]
  %102 = load ptr, ptr %20, align 4, !tbaa !94
  %103 = icmp ult ptr %102, %23
  br i1 %103, label %106, label %104

104:                                              ; preds = %100
  %105 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %105, align 4, !tbaa !99
  br label %111

106:                                              ; preds = %100
  %107 = getelementptr inbounds i8, ptr %102, i32 1
  store ptr %107, ptr %20, align 4, !tbaa !94
  %108 = load i8, ptr %102, align 1, !tbaa !81
  %109 = zext i8 %108 to i32
  %110 = shl nuw nsw i32 %109, 8
  br label %111

111:                                              ; preds = %106, %104
  %112 = phi i32 [ 0, %104 ], [ %110, %106 ]
  %113 = load ptr, ptr %20, align 4, !tbaa !94
  %114 = icmp ult ptr %113, %23
  br i1 %114, label %117, label %115

115:                                              ; preds = %111
  %116 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %116, align 4, !tbaa !99
  br label %122

117:                                              ; preds = %111
  %118 = getelementptr inbounds i8, ptr %113, i32 1
  store ptr %118, ptr %20, align 4, !tbaa !94
  %119 = load i8, ptr %113, align 1, !tbaa !81
  %120 = zext i8 %119 to i32
  %121 = shl nuw nsw i32 %120, 16
  br label %122

122:                                              ; preds = %117, %115
  %123 = phi i32 [ 0, %115 ], [ %121, %117 ]
  %124 = load ptr, ptr %20, align 4, !tbaa !94
  %125 = icmp ult ptr %124, %23
  br i1 %125, label %128, label %126

126:                                              ; preds = %122
  %127 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %127, align 4, !tbaa !99
  br label %133

128:                                              ; preds = %122
  %129 = getelementptr inbounds i8, ptr %124, i32 1
  store ptr %129, ptr %20, align 4, !tbaa !94
  %130 = load i8, ptr %124, align 1, !tbaa !81
  %131 = zext i8 %130 to i32
  %132 = shl nuw i32 %131, 24
  br label %133

133:                                              ; preds = %126, %128
  %134 = phi i32 [ 0, %126 ], [ %132, %128 ]
  %135 = or i32 %112, %101
  %136 = or i32 %135, %123
  %137 = or i32 %136, %134
  %138 = load ptr, ptr %20, align 4, !tbaa !94
  %139 = icmp ult ptr %138, %23
  br i1 %139, label %142, label %140

140:                                              ; preds = %133
  %141 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %141, align 4, !tbaa !99
  br label %144

142:                                              ; preds = %133
  %143 = getelementptr inbounds i8, ptr %138, i32 1
  store ptr %143, ptr %20, align 4, !tbaa !94
  br label %144

144:                                              ; preds = %142, %140
  %145 = load ptr, ptr %20, align 4, !tbaa !94
  %146 = icmp ult ptr %145, %23
  br i1 %146, label %149, label %147

147:                                              ; preds = %144
  %148 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %148, align 4, !tbaa !99
  br label %151

149:                                              ; preds = %144
  %150 = getelementptr inbounds i8, ptr %145, i32 1
  store ptr %150, ptr %20, align 4, !tbaa !94
  br label %151

151:                                              ; preds = %149, %147
  %152 = load ptr, ptr %20, align 4, !tbaa !94
  %153 = icmp ult ptr %152, %23
  br i1 %153, label %156, label %154

154:                                              ; preds = %151
  %155 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %155, align 4, !tbaa !99
  br label %158

156:                                              ; preds = %151
  %157 = getelementptr inbounds i8, ptr %152, i32 1
  store ptr %157, ptr %20, align 4, !tbaa !94
  br label %158

158:                                              ; preds = %156, %154
  %159 = load ptr, ptr %20, align 4, !tbaa !94
  %160 = icmp ult ptr %159, %23
  br i1 %160, label %163, label %161

161:                                              ; preds = %158
  %162 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %162, align 4, !tbaa !99
  br label %165

163:                                              ; preds = %158
  %164 = getelementptr inbounds i8, ptr %159, i32 1
  store ptr %164, ptr %20, align 4, !tbaa !94
  br label %165

165:                                              ; preds = %161, %163
  %166 = load ptr, ptr %20, align 4, !tbaa !94
  %167 = icmp ult ptr %166, %23
  br i1 %167, label %170, label %168

168:                                              ; preds = %165
  %169 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %169, align 4, !tbaa !99
  br label %174

170:                                              ; preds = %165
  %171 = getelementptr inbounds i8, ptr %166, i32 1
  store ptr %171, ptr %20, align 4, !tbaa !94
  %172 = load i8, ptr %166, align 1, !tbaa !81
  %173 = zext i8 %172 to i32
  br label %174

174:                                              ; preds = %170, %168
  %175 = phi i32 [ 0, %168 ], [ %173, %170 ]
  %176 = load ptr, ptr %20, align 4, !tbaa !94
  %177 = icmp ult ptr %176, %23
  br i1 %177, label %180, label %178

178:                                              ; preds = %174
  %179 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %179, align 4, !tbaa !99
  br label %185

180:                                              ; preds = %174
  %181 = getelementptr inbounds i8, ptr %176, i32 1
  store ptr %181, ptr %20, align 4, !tbaa !94
  %182 = load i8, ptr %176, align 1, !tbaa !81
  %183 = zext i8 %182 to i32
  %184 = shl nuw nsw i32 %183, 8
  br label %185

185:                                              ; preds = %180, %178
  %186 = phi i32 [ 0, %178 ], [ %184, %180 ]
  %187 = load ptr, ptr %20, align 4, !tbaa !94
  %188 = icmp ult ptr %187, %23
  br i1 %188, label %191, label %189

189:                                              ; preds = %185
  %190 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %190, align 4, !tbaa !99
  br label %196

191:                                              ; preds = %185
  %192 = getelementptr inbounds i8, ptr %187, i32 1
  store ptr %192, ptr %20, align 4, !tbaa !94
  %193 = load i8, ptr %187, align 1, !tbaa !81
  %194 = zext i8 %193 to i32
  %195 = shl nuw nsw i32 %194, 16
  br label %196

196:                                              ; preds = %191, %189
  %197 = phi i32 [ 0, %189 ], [ %195, %191 ]
  %198 = load ptr, ptr %20, align 4, !tbaa !94
  %199 = icmp ult ptr %198, %23
  br i1 %199, label %202, label %200

200:                                              ; preds = %196
  %201 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %201, align 4, !tbaa !99
  br label %207

202:                                              ; preds = %196
  %203 = getelementptr inbounds i8, ptr %198, i32 1
  store ptr %203, ptr %20, align 4, !tbaa !94
  %204 = load i8, ptr %198, align 1, !tbaa !81
  %205 = zext i8 %204 to i32
  %206 = shl nuw i32 %205, 24
  br label %207

207:                                              ; preds = %200, %202
  %208 = phi i32 [ 0, %200 ], [ %206, %202 ]
  %209 = or i32 %186, %175
  %210 = or i32 %209, %197
  %211 = or i32 %210, %208
  %212 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 50
  store i32 %211, ptr %212, align 4, !tbaa !279
  %213 = load ptr, ptr %20, align 4, !tbaa !94
  %214 = icmp ult ptr %213, %23
  br i1 %214, label %217, label %215

215:                                              ; preds = %207
  %216 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %216, align 4, !tbaa !99
  br label %219

217:                                              ; preds = %207
  %218 = getelementptr inbounds i8, ptr %213, i32 1
  store ptr %218, ptr %20, align 4, !tbaa !94
  br label %219

219:                                              ; preds = %217, %215
  %220 = load ptr, ptr %20, align 4, !tbaa !94
  %221 = icmp ult ptr %220, %23
  br i1 %221, label %224, label %222

222:                                              ; preds = %219
  %223 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %223, align 4, !tbaa !99
  br label %226

224:                                              ; preds = %219
  %225 = getelementptr inbounds i8, ptr %220, i32 1
  store ptr %225, ptr %20, align 4, !tbaa !94
  br label %226

226:                                              ; preds = %224, %222
  %227 = load ptr, ptr %20, align 4, !tbaa !94
  %228 = icmp ult ptr %227, %23
  br i1 %228, label %231, label %229

229:                                              ; preds = %226
  %230 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %230, align 4, !tbaa !99
  br label %233

231:                                              ; preds = %226
  %232 = getelementptr inbounds i8, ptr %227, i32 1
  store ptr %232, ptr %20, align 4, !tbaa !94
  br label %233

233:                                              ; preds = %231, %229
  %234 = load ptr, ptr %20, align 4, !tbaa !94
  %235 = icmp ult ptr %234, %23
  br i1 %235, label %238, label %236

236:                                              ; preds = %233
  %237 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %237, align 4, !tbaa !99
  br label %240

238:                                              ; preds = %233
  %239 = getelementptr inbounds i8, ptr %234, i32 1
  store ptr %239, ptr %20, align 4, !tbaa !94
  br label %240

240:                                              ; preds = %236, %238
  %241 = load ptr, ptr %20, align 4, !tbaa !94
  %242 = icmp ult ptr %241, %23
  br i1 %242, label %245, label %243

243:                                              ; preds = %240
  %244 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %244, align 4, !tbaa !99
  br label %249

245:                                              ; preds = %240
  %246 = getelementptr inbounds i8, ptr %241, i32 1
  store ptr %246, ptr %20, align 4, !tbaa !94
  %247 = load i8, ptr %241, align 1, !tbaa !81
  %248 = zext i8 %247 to i32
  br label %249

249:                                              ; preds = %243, %245
  %250 = phi i32 [ 0, %243 ], [ %248, %245 ]
  %251 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 51
  store i32 %250, ptr %251, align 4, !tbaa !104
  %252 = load ptr, ptr %20, align 4, !tbaa !94
  %253 = getelementptr inbounds i8, ptr %252, i32 %250
  %254 = icmp ugt ptr %253, %23
  br i1 %254, label %255, label %257

255:                                              ; preds = %249
  %256 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %256, align 4, !tbaa !99
  br label %259

257:                                              ; preds = %249
  %258 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 52
  tail call void @llvm.memcpy.p0.p0.i32(ptr nonnull align 1 %258, ptr align 1 %252, i32 %250, i1 false)
  store ptr %253, ptr %20, align 4, !tbaa !94
  br label %259

259:                                              ; preds = %255, %257
  br i1 %254, label %260, label %262

260:                                              ; preds = %259
  %261 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 10, ptr %261, align 4
  br label %302

262:                                              ; preds = %259
  %263 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 62
  store i32 -2, ptr %263, align 4, !tbaa !145
  %264 = icmp ne i32 %91, -1
  %265 = icmp ne i32 %137, -1
  %266 = select i1 %264, i1 true, i1 %265
  br i1 %266, label %267, label %277

267:                                              ; preds = %262, %270
  %268 = phi i32 [ %271, %270 ], [ %250, %262 ]
  %269 = icmp sgt i32 %268, 0
  br i1 %269, label %270, label %277

270:                                              ; preds = %267
  %271 = add nsw i32 %268, -1
  %272 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 52, i32 %271
  %273 = load i8, ptr %272, align 1, !tbaa !81
  %274 = icmp eq i8 %273, -1
  br i1 %274, label %267, label %275, !llvm.loop !280

275:                                              ; preds = %270
  store i32 %271, ptr %263, align 4, !tbaa !145
  %276 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 63
  store i32 %91, ptr %276, align 4, !tbaa !147
  br label %277

277:                                              ; preds = %267, %275, %262
  %278 = load i8, ptr %2, align 1, !tbaa !72
  %279 = icmp eq i8 %278, 0
  br i1 %279, label %300, label %280

280:                                              ; preds = %277
  %281 = icmp eq i32 %250, 0
  br i1 %281, label %291, label %282

282:                                              ; preds = %280, %282
  %283 = phi i32 [ %288, %282 ], [ 0, %280 ]
  %284 = phi i32 [ %289, %282 ], [ 0, %280 ]
  %285 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 52, i32 %284
  %286 = load i8, ptr %285, align 1, !tbaa !81
  %287 = zext i8 %286 to i32
  %288 = add nuw nsw i32 %283, %287
  %289 = add nuw nsw i32 %284, 1
  %290 = icmp eq i32 %289, %250
  br i1 %290, label %291, label %282, !llvm.loop !281

291:                                              ; preds = %282, %280
  %292 = phi i32 [ 0, %280 ], [ %288, %282 ]
  %293 = add nuw nsw i32 %250, 27
  %294 = add nuw nsw i32 %293, %292
  %295 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 14
  %296 = load i32, ptr %295, align 4, !tbaa !278
  %297 = add i32 %294, %296
  %298 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 14, i32 1
  store i32 %297, ptr %298, align 4, !tbaa !282
  %299 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 14, i32 2
  store i32 %91, ptr %299, align 4, !tbaa !283
  br label %300

300:                                              ; preds = %291, %277
  %301 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 56
  store i32 0, ptr %301, align 4, !tbaa !91
  br label %302

302:                                              ; preds = %300, %260, %33
  %303 = phi i32 [ 0, %33 ], [ 1, %300 ], [ 0, %260 ]
  ret i32 %303
}

; Function Attrs: nounwind
define internal fastcc i32 @codebook_decode_scalar_raw(ptr noundef %0, ptr nocapture noundef readonly %1) unnamed_addr #0 {
  %3 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 60
  %4 = load i32, ptr %3, align 4, !tbaa !100
  %5 = icmp slt i32 %4, 25
  br i1 %5, label %6, label %58

6:                                                ; preds = %2
  %7 = icmp eq i32 %4, 0
  br i1 %7, label %8, label %10

8:                                                ; preds = %6
  %9 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  store i32 0, ptr %9, align 4, !tbaa !118
  br label %10

10:                                               ; preds = %8, %6
  %11 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  %12 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %13 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  %14 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %15 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %16 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  %17 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  br label %18

18:                                               ; preds = %51, %10
  %19 = load i32, ptr %12, align 4, !tbaa !97
  %20 = icmp eq i32 %19, 0
  br i1 %20, label %24, label %21

21:                                               ; preds = %18
  %22 = load i8, ptr %11, align 4, !tbaa !96
  %23 = icmp eq i8 %22, 0
  br i1 %23, label %58, label %24

24:                                               ; preds = %21, %18
  %25 = load i8, ptr %11, align 4, !tbaa !96
  %26 = icmp eq i8 %25, 0
  br i1 %26, label %27, label %31

27:                                               ; preds = %24
  br i1 %20, label %28, label %48

28:                                               ; preds = %27
  %29 = tail call fastcc i32 @next_segment(ptr noundef %0)
  %30 = icmp eq i32 %29, 0
  br i1 %30, label %48, label %31

31:                                               ; preds = %28, %24
  %32 = load i8, ptr %11, align 4, !tbaa !96
  %33 = icmp eq i8 %32, 0
  br i1 %33, label %34, label %35

34:                                               ; preds = %31
  tail call void @__assert_fail(ptr noundef nonnull @.str.7, ptr noundef nonnull @.str.1, i32 noundef 1569, ptr noundef nonnull @__func__.get8_packet_raw) #23
  br label %35

35:                                               ; preds = %34, %31
  %36 = load i8, ptr %11, align 4, !tbaa !96
  %37 = add i8 %36, -1
  store i8 %37, ptr %11, align 4, !tbaa !96
  %38 = load i32, ptr %13, align 4, !tbaa !98
  %39 = add nsw i32 %38, 1
  store i32 %39, ptr %13, align 4, !tbaa !98
  %40 = load ptr, ptr %14, align 4, !tbaa !94
  %41 = load ptr, ptr %15, align 4, !tbaa !95
  %42 = icmp ult ptr %40, %41
  br i1 %42, label %44, label %43

43:                                               ; preds = %35
  store i32 1, ptr %16, align 4, !tbaa !99
  br label %48

44:                                               ; preds = %35
  %45 = getelementptr inbounds i8, ptr %40, i32 1
  store ptr %45, ptr %14, align 4, !tbaa !94
  %46 = load i8, ptr %40, align 1, !tbaa !81
  %47 = zext i8 %46 to i32
  br label %48

48:                                               ; preds = %44, %43, %28, %27
  %49 = phi i32 [ -1, %27 ], [ -1, %28 ], [ 0, %43 ], [ %47, %44 ]
  %50 = icmp eq i32 %49, -1
  br i1 %50, label %58, label %51

51:                                               ; preds = %48
  %52 = load i32, ptr %3, align 4, !tbaa !100
  %53 = shl i32 %49, %52
  %54 = load i32, ptr %17, align 4, !tbaa !118
  %55 = add i32 %54, %53
  store i32 %55, ptr %17, align 4, !tbaa !118
  %56 = add nsw i32 %52, 8
  store i32 %56, ptr %3, align 4, !tbaa !100
  %57 = icmp slt i32 %52, 17
  br i1 %57, label %18, label %58, !llvm.loop !119

58:                                               ; preds = %21, %48, %51, %2
  %59 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 11
  %60 = load ptr, ptr %59, align 4, !tbaa !36
  %61 = icmp eq ptr %60, null
  br i1 %61, label %62, label %66

62:                                               ; preds = %58
  %63 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 13
  %64 = load ptr, ptr %63, align 4, !tbaa !37
  %65 = icmp eq ptr %64, null
  br i1 %65, label %165, label %66

66:                                               ; preds = %62, %58
  %67 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 1
  %68 = load i32, ptr %67, align 4, !tbaa !27
  %69 = icmp sgt i32 %68, 8
  br i1 %69, label %70, label %74

70:                                               ; preds = %66
  %71 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 13
  %72 = load ptr, ptr %71, align 4, !tbaa !37
  %73 = icmp eq ptr %72, null
  br i1 %73, label %119, label %75

74:                                               ; preds = %66
  br i1 %61, label %75, label %119

75:                                               ; preds = %74, %70
  %76 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  %77 = load i32, ptr %76, align 4, !tbaa !118
  %78 = tail call i32 @llvm.bitreverse.i32(i32 %77)
  %79 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 15
  %80 = load i32, ptr %79, align 4, !tbaa !170
  %81 = icmp sgt i32 %80, 1
  br i1 %81, label %82, label %97

82:                                               ; preds = %75
  %83 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 13
  %84 = load ptr, ptr %83, align 4, !tbaa !37
  br label %85

85:                                               ; preds = %82, %85
  %86 = phi i32 [ %80, %82 ], [ %95, %85 ]
  %87 = phi i32 [ 0, %82 ], [ %94, %85 ]
  %88 = ashr i32 %86, 1
  %89 = add nsw i32 %88, %87
  %90 = getelementptr inbounds i32, ptr %84, i32 %89
  %91 = load i32, ptr %90, align 4, !tbaa !77
  %92 = icmp ugt i32 %91, %78
  %93 = sub nsw i32 %86, %88
  %94 = select i1 %92, i32 %87, i32 %89
  %95 = select i1 %92, i32 %88, i32 %93
  %96 = icmp sgt i32 %95, 1
  br i1 %96, label %85, label %97, !llvm.loop !284

97:                                               ; preds = %85, %75
  %98 = phi i32 [ 0, %75 ], [ %94, %85 ]
  %99 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 8
  %100 = load i8, ptr %99, align 1, !tbaa !120
  %101 = icmp eq i8 %100, 0
  br i1 %101, label %102, label %107

102:                                              ; preds = %97
  %103 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 14
  %104 = load ptr, ptr %103, align 4, !tbaa !38
  %105 = getelementptr inbounds i32, ptr %104, i32 %98
  %106 = load i32, ptr %105, align 4, !tbaa !77
  br label %107

107:                                              ; preds = %102, %97
  %108 = phi i32 [ %98, %97 ], [ %106, %102 ]
  %109 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 2
  %110 = load ptr, ptr %109, align 4, !tbaa !34
  %111 = getelementptr inbounds i8, ptr %110, i32 %108
  %112 = load i8, ptr %111, align 1, !tbaa !81
  %113 = zext i8 %112 to i32
  %114 = load i32, ptr %3, align 4, !tbaa !100
  %115 = icmp slt i32 %114, %113
  br i1 %115, label %162, label %116

116:                                              ; preds = %107
  %117 = lshr i32 %77, %113
  store i32 %117, ptr %76, align 4, !tbaa !118
  %118 = sub nsw i32 %114, %113
  br label %162

119:                                              ; preds = %74, %70
  %120 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 8
  %121 = load i8, ptr %120, align 1, !tbaa !120
  %122 = icmp eq i8 %121, 0
  br i1 %122, label %124, label %123

123:                                              ; preds = %119
  tail call void @__assert_fail(ptr noundef nonnull @.str.9, ptr noundef nonnull @.str.1, i32 noundef 1696, ptr noundef nonnull @__func__.codebook_decode_scalar_raw) #23
  br label %124

124:                                              ; preds = %119, %123
  %125 = load i32, ptr %67, align 4, !tbaa !27
  %126 = icmp sgt i32 %125, 0
  br i1 %126, label %127, label %160

127:                                              ; preds = %124
  %128 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 2
  %129 = load ptr, ptr %128, align 4, !tbaa !34
  %130 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  br label %131

131:                                              ; preds = %127, %157
  %132 = phi i32 [ 0, %127 ], [ %158, %157 ]
  %133 = getelementptr inbounds i8, ptr %129, i32 %132
  %134 = load i8, ptr %133, align 1, !tbaa !81
  %135 = icmp eq i8 %134, -1
  br i1 %135, label %157, label %136

136:                                              ; preds = %131
  %137 = zext i8 %134 to i32
  %138 = load ptr, ptr %59, align 4, !tbaa !36
  %139 = getelementptr inbounds i32, ptr %138, i32 %132
  %140 = load i32, ptr %139, align 4, !tbaa !77
  %141 = load i32, ptr %130, align 4, !tbaa !118
  %142 = shl nsw i32 -1, %137
  %143 = xor i32 %142, -1
  %144 = and i32 %141, %143
  %145 = icmp eq i32 %140, %144
  br i1 %145, label %146, label %157

146:                                              ; preds = %136
  %147 = zext i8 %134 to i32
  %148 = load i32, ptr %3, align 4, !tbaa !100
  %149 = icmp slt i32 %148, %147
  br i1 %149, label %162, label %150

150:                                              ; preds = %146
  %151 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  %152 = getelementptr inbounds i8, ptr %129, i32 %132
  %153 = lshr i32 %141, %147
  store i32 %153, ptr %151, align 4, !tbaa !118
  %154 = load i8, ptr %152, align 1, !tbaa !81
  %155 = zext i8 %154 to i32
  %156 = sub nsw i32 %148, %155
  br label %162

157:                                              ; preds = %136, %131
  %158 = add nuw nsw i32 %132, 1
  %159 = icmp eq i32 %158, %125
  br i1 %159, label %160, label %131, !llvm.loop !285

160:                                              ; preds = %157, %124
  %161 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 21, ptr %161, align 4
  br label %162

162:                                              ; preds = %146, %116, %107, %150, %160
  %163 = phi i32 [ 0, %160 ], [ %156, %150 ], [ %118, %116 ], [ 0, %107 ], [ 0, %146 ]
  %164 = phi i32 [ -1, %160 ], [ %132, %150 ], [ %108, %116 ], [ -1, %107 ], [ -1, %146 ]
  store i32 %163, ptr %3, align 4, !tbaa !100
  br label %165

165:                                              ; preds = %162, %62
  %166 = phi i32 [ -1, %62 ], [ %164, %162 ]
  ret i32 %166
}

; Function Attrs: nounwind
define internal fastcc void @decode_residue(ptr noundef %0, ptr nocapture noundef readonly %1, i32 noundef %2, i32 noundef %3, i32 noundef %4, ptr nocapture noundef readonly %5) unnamed_addr #0 {
  %7 = alloca i32, align 4
  %8 = alloca i32, align 4
  %9 = alloca i32, align 4
  %10 = alloca i32, align 4
  %11 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 31
  %12 = load ptr, ptr %11, align 4, !tbaa !21
  %13 = getelementptr inbounds %struct.Residue, ptr %12, i32 %4
  %14 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 30, i32 %4
  %15 = load i16, ptr %14, align 2, !tbaa !114
  %16 = getelementptr inbounds %struct.Residue, ptr %12, i32 %4, i32 4
  %17 = load i8, ptr %16, align 1, !tbaa !26
  %18 = zext i8 %17 to i32
  %19 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 25
  %20 = load ptr, ptr %19, align 4, !tbaa !25
  %21 = getelementptr inbounds %struct.Codebook, ptr %20, i32 %18
  %22 = load i32, ptr %21, align 4, !tbaa !165
  %23 = icmp eq i16 %15, 2
  %24 = zext i1 %23 to i32
  %25 = shl nsw i32 %3, %24
  %26 = load i32, ptr %13, align 4, !tbaa !205
  %27 = tail call i32 @llvm.umin.i32(i32 %26, i32 %25)
  %28 = getelementptr inbounds %struct.Residue, ptr %12, i32 %4, i32 1
  %29 = load i32, ptr %28, align 4, !tbaa !206
  %30 = tail call i32 @llvm.umin.i32(i32 %29, i32 %25)
  %31 = sub i32 %30, %27
  %32 = getelementptr inbounds %struct.Residue, ptr %12, i32 %4, i32 2
  %33 = load i32, ptr %32, align 4, !tbaa !207
  %34 = udiv i32 %31, %33
  %35 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 18
  %36 = load i32, ptr %35, align 4, !tbaa !127
  %37 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 16
  %38 = load ptr, ptr %37, align 4, !tbaa !6
  %39 = icmp eq ptr %38, null
  %40 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 1
  %41 = load i32, ptr %40, align 4, !tbaa !47
  %42 = shl i32 %34, 2
  %43 = add i32 %42, 4
  %44 = mul i32 %41, %43
  br i1 %39, label %54, label %45

45:                                               ; preds = %6
  %46 = add nsw i32 %44, 7
  %47 = and i32 %46, -8
  %48 = sub nsw i32 %36, %47
  %49 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 17
  %50 = load i32, ptr %49, align 4, !tbaa !153
  %51 = icmp slt i32 %48, %50
  br i1 %51, label %56, label %52

52:                                               ; preds = %45
  store i32 %48, ptr %35, align 4, !tbaa !127
  %53 = getelementptr inbounds i8, ptr %38, i32 %48
  br label %56

54:                                               ; preds = %6
  %55 = alloca i8, i32 %44, align 8
  br label %56

56:                                               ; preds = %52, %45, %54
  %57 = phi ptr [ %55, %54 ], [ %53, %52 ], [ null, %45 ]
  %58 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 1
  %59 = load i32, ptr %58, align 4, !tbaa !47
  %60 = shl i32 %34, 2
  %61 = icmp sgt i32 %59, 0
  br i1 %61, label %62, label %71

62:                                               ; preds = %56
  %63 = getelementptr inbounds ptr, ptr %57, i32 %59
  br label %64

64:                                               ; preds = %64, %62
  %65 = phi ptr [ %68, %64 ], [ %63, %62 ]
  %66 = phi i32 [ %69, %64 ], [ 0, %62 ]
  %67 = getelementptr inbounds ptr, ptr %57, i32 %66
  store ptr %65, ptr %67, align 4, !tbaa !17
  %68 = getelementptr inbounds i8, ptr %65, i32 %60
  %69 = add nuw nsw i32 %66, 1
  %70 = icmp eq i32 %69, %59
  br i1 %70, label %71, label %64, !llvm.loop !286

71:                                               ; preds = %64, %56
  %72 = icmp sgt i32 %2, 0
  br i1 %72, label %73, label %86

73:                                               ; preds = %71
  %74 = shl i32 %3, 2
  br label %75

75:                                               ; preds = %73, %83
  %76 = phi i32 [ 0, %73 ], [ %84, %83 ]
  %77 = getelementptr inbounds i8, ptr %5, i32 %76
  %78 = load i8, ptr %77, align 1, !tbaa !81
  %79 = icmp eq i8 %78, 0
  br i1 %79, label %80, label %83

80:                                               ; preds = %75
  %81 = getelementptr inbounds ptr, ptr %1, i32 %76
  %82 = load ptr, ptr %81, align 4, !tbaa !17
  call void @llvm.memset.p0.i32(ptr align 4 %82, i8 0, i32 %74, i1 false)
  br label %83

83:                                               ; preds = %75, %80
  %84 = add nuw nsw i32 %76, 1
  %85 = icmp eq i32 %84, %2
  br i1 %85, label %86, label %75, !llvm.loop !287

86:                                               ; preds = %83, %71
  %87 = icmp ne i32 %2, 1
  %88 = and i1 %87, %23
  br i1 %88, label %107, label %89

89:                                               ; preds = %86
  %90 = icmp sgt i32 %34, 0
  %91 = icmp slt i32 %2, 1
  %92 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 60
  %93 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  %94 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  %95 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %96 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  %97 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %98 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %99 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  %100 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  %101 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  %102 = getelementptr inbounds %struct.Residue, ptr %12, i32 %4, i32 5
  %103 = icmp sgt i32 %22, 0
  %104 = icmp sgt i32 %2, 0
  %105 = getelementptr inbounds %struct.Residue, ptr %12, i32 %4, i32 6
  %106 = icmp eq i16 %15, 0
  br label %472

107:                                              ; preds = %86
  %108 = icmp sgt i32 %2, 0
  br i1 %108, label %109, label %117

109:                                              ; preds = %107, %114
  %110 = phi i32 [ %115, %114 ], [ 0, %107 ]
  %111 = getelementptr inbounds i8, ptr %5, i32 %110
  %112 = load i8, ptr %111, align 1, !tbaa !81
  %113 = icmp eq i8 %112, 0
  br i1 %113, label %117, label %114

114:                                              ; preds = %109
  %115 = add nuw nsw i32 %110, 1
  %116 = icmp eq i32 %115, %2
  br i1 %116, label %117, label %109, !llvm.loop !288

117:                                              ; preds = %114, %109, %107
  %118 = phi i32 [ 0, %107 ], [ %2, %114 ], [ %110, %109 ]
  %119 = icmp eq i32 %118, %2
  br i1 %119, label %737, label %120

120:                                              ; preds = %117
  %121 = icmp eq i32 %2, 2
  %122 = icmp sgt i32 %2, 2
  %123 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 60
  %124 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  %125 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  %126 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %127 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  %128 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %129 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %130 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  %131 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  %132 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  %133 = getelementptr inbounds %struct.Residue, ptr %12, i32 %4, i32 5
  %134 = icmp sgt i32 %22, 0
  %135 = getelementptr inbounds %struct.Residue, ptr %12, i32 %4, i32 6
  %136 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 60
  %137 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  %138 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  %139 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %140 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  %141 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %142 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %143 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  %144 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  %145 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  %146 = getelementptr inbounds %struct.Residue, ptr %12, i32 %4, i32 5
  %147 = icmp sgt i32 %22, 0
  %148 = getelementptr inbounds %struct.Residue, ptr %12, i32 %4, i32 6
  br label %149

149:                                              ; preds = %466, %120
  %150 = phi i32 [ 0, %120 ], [ %469, %466 ]
  br i1 %121, label %151, label %306

151:                                              ; preds = %149
  %152 = icmp eq i32 %150, 0
  br label %153

153:                                              ; preds = %151, %301
  %154 = phi i32 [ %303, %301 ], [ 0, %151 ]
  %155 = phi i32 [ %304, %301 ], [ 0, %151 ]
  %156 = icmp slt i32 %155, %34
  br i1 %156, label %157, label %466

157:                                              ; preds = %153
  %158 = load i32, ptr %13, align 4, !tbaa !205
  %159 = load i32, ptr %32, align 4, !tbaa !207
  %160 = mul i32 %159, %155
  %161 = add i32 %160, %158
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %7) #23
  %162 = and i32 %161, 1
  store i32 %162, ptr %7, align 4, !tbaa !77
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %8) #23
  %163 = ashr i32 %161, 1
  store i32 %163, ptr %8, align 4, !tbaa !77
  br i1 %152, label %164, label %257

164:                                              ; preds = %157
  %165 = load ptr, ptr %19, align 4, !tbaa !25
  %166 = load i8, ptr %16, align 1, !tbaa !26
  %167 = zext i8 %166 to i32
  %168 = getelementptr inbounds %struct.Codebook, ptr %165, i32 %167
  %169 = load i32, ptr %136, align 4, !tbaa !100
  %170 = icmp slt i32 %169, 10
  br i1 %170, label %171, label %215

171:                                              ; preds = %164
  %172 = icmp eq i32 %169, 0
  br i1 %172, label %173, label %174

173:                                              ; preds = %171
  store i32 0, ptr %137, align 4, !tbaa !118
  br label %174

174:                                              ; preds = %173, %171
  br label %175

175:                                              ; preds = %174, %208
  %176 = load i32, ptr %139, align 4, !tbaa !97
  %177 = icmp eq i32 %176, 0
  br i1 %177, label %181, label %178

178:                                              ; preds = %175
  %179 = load i8, ptr %138, align 4, !tbaa !96
  %180 = icmp eq i8 %179, 0
  br i1 %180, label %215, label %181

181:                                              ; preds = %178, %175
  %182 = load i8, ptr %138, align 4, !tbaa !96
  %183 = icmp eq i8 %182, 0
  br i1 %183, label %184, label %188

184:                                              ; preds = %181
  br i1 %177, label %185, label %205

185:                                              ; preds = %184
  %186 = call fastcc i32 @next_segment(ptr noundef %0)
  %187 = icmp eq i32 %186, 0
  br i1 %187, label %205, label %188

188:                                              ; preds = %185, %181
  %189 = load i8, ptr %138, align 4, !tbaa !96
  %190 = icmp eq i8 %189, 0
  br i1 %190, label %191, label %192

191:                                              ; preds = %188
  call void @__assert_fail(ptr noundef nonnull @.str.7, ptr noundef nonnull @.str.1, i32 noundef 1569, ptr noundef nonnull @__func__.get8_packet_raw) #23
  br label %192

192:                                              ; preds = %191, %188
  %193 = load i8, ptr %138, align 4, !tbaa !96
  %194 = add i8 %193, -1
  store i8 %194, ptr %138, align 4, !tbaa !96
  %195 = load i32, ptr %140, align 4, !tbaa !98
  %196 = add nsw i32 %195, 1
  store i32 %196, ptr %140, align 4, !tbaa !98
  %197 = load ptr, ptr %141, align 4, !tbaa !94
  %198 = load ptr, ptr %142, align 4, !tbaa !95
  %199 = icmp ult ptr %197, %198
  br i1 %199, label %201, label %200

200:                                              ; preds = %192
  store i32 1, ptr %143, align 4, !tbaa !99
  br label %205

201:                                              ; preds = %192
  %202 = getelementptr inbounds i8, ptr %197, i32 1
  store ptr %202, ptr %141, align 4, !tbaa !94
  %203 = load i8, ptr %197, align 1, !tbaa !81
  %204 = zext i8 %203 to i32
  br label %205

205:                                              ; preds = %201, %200, %185, %184
  %206 = phi i32 [ -1, %184 ], [ -1, %185 ], [ 0, %200 ], [ %204, %201 ]
  %207 = icmp eq i32 %206, -1
  br i1 %207, label %215, label %208

208:                                              ; preds = %205
  %209 = load i32, ptr %136, align 4, !tbaa !100
  %210 = shl i32 %206, %209
  %211 = load i32, ptr %144, align 4, !tbaa !118
  %212 = add i32 %211, %210
  store i32 %212, ptr %144, align 4, !tbaa !118
  %213 = add nsw i32 %209, 8
  store i32 %213, ptr %136, align 4, !tbaa !100
  %214 = icmp slt i32 %209, 17
  br i1 %214, label %175, label %215, !llvm.loop !119

215:                                              ; preds = %208, %205, %178, %164
  %216 = load i32, ptr %145, align 4, !tbaa !118
  %217 = and i32 %216, 1023
  %218 = getelementptr inbounds %struct.Codebook, ptr %165, i32 %167, i32 12, i32 %217
  %219 = load i16, ptr %218, align 2, !tbaa !114
  %220 = icmp sgt i16 %219, -1
  br i1 %220, label %221, label %234

221:                                              ; preds = %215
  %222 = sext i16 %219 to i32
  %223 = getelementptr inbounds %struct.Codebook, ptr %165, i32 %167, i32 2
  %224 = load ptr, ptr %223, align 4, !tbaa !34
  %225 = getelementptr inbounds i8, ptr %224, i32 %222
  %226 = load i8, ptr %225, align 1, !tbaa !81
  %227 = zext i8 %226 to i32
  %228 = lshr i32 %216, %227
  store i32 %228, ptr %145, align 4, !tbaa !118
  %229 = load i32, ptr %136, align 4, !tbaa !100
  %230 = sub nsw i32 %229, %227
  %231 = call i32 @llvm.smax.i32(i32 %230, i32 0)
  %232 = icmp sgt i32 %230, -1
  %233 = select i1 %232, i32 %222, i32 -1
  store i32 %231, ptr %136, align 4, !tbaa !100
  br label %236

234:                                              ; preds = %215
  %235 = call fastcc i32 @codebook_decode_scalar_raw(ptr noundef %0, ptr noundef %168)
  br label %236

236:                                              ; preds = %234, %221
  %237 = phi i32 [ %233, %221 ], [ %235, %234 ]
  %238 = getelementptr inbounds %struct.Codebook, ptr %165, i32 %167, i32 8
  %239 = load i8, ptr %238, align 1, !tbaa !120
  %240 = icmp eq i8 %239, 0
  br i1 %240, label %246, label %241

241:                                              ; preds = %236
  %242 = getelementptr inbounds %struct.Codebook, ptr %165, i32 %167, i32 14
  %243 = load ptr, ptr %242, align 4, !tbaa !38
  %244 = getelementptr inbounds i32, ptr %243, i32 %237
  %245 = load i32, ptr %244, align 4, !tbaa !77
  br label %246

246:                                              ; preds = %241, %236
  %247 = phi i32 [ %245, %241 ], [ %237, %236 ]
  %248 = icmp eq i32 %247, -1
  br i1 %248, label %255, label %249

249:                                              ; preds = %246
  %250 = load ptr, ptr %146, align 4, !tbaa !23
  %251 = getelementptr inbounds ptr, ptr %250, i32 %247
  %252 = load ptr, ptr %251, align 4, !tbaa !17
  %253 = load ptr, ptr %57, align 4, !tbaa !17
  %254 = getelementptr inbounds ptr, ptr %253, i32 %154
  store ptr %252, ptr %254, align 4, !tbaa !17
  br label %255

255:                                              ; preds = %246, %249
  %256 = phi i32 [ 0, %249 ], [ 8, %246 ]
  br i1 %248, label %301, label %257

257:                                              ; preds = %255, %157
  %258 = icmp slt i32 %155, %34
  %259 = select i1 %147, i1 %258, i1 false
  br i1 %259, label %260, label %298

260:                                              ; preds = %257, %292
  %261 = phi i32 [ %293, %292 ], [ 0, %257 ]
  %262 = phi i32 [ %294, %292 ], [ %155, %257 ]
  %263 = load i32, ptr %32, align 4, !tbaa !207
  %264 = load ptr, ptr %57, align 4, !tbaa !17
  %265 = getelementptr inbounds ptr, ptr %264, i32 %154
  %266 = load ptr, ptr %265, align 4, !tbaa !17
  %267 = getelementptr inbounds i8, ptr %266, i32 %261
  %268 = load i8, ptr %267, align 1, !tbaa !81
  %269 = zext i8 %268 to i32
  %270 = load ptr, ptr %148, align 4, !tbaa !31
  %271 = getelementptr inbounds [8 x i16], ptr %270, i32 %269, i32 %150
  %272 = load i16, ptr %271, align 2, !tbaa !114
  %273 = icmp sgt i16 %272, -1
  br i1 %273, label %274, label %281

274:                                              ; preds = %260
  %275 = sext i16 %272 to i32
  %276 = load ptr, ptr %19, align 4, !tbaa !25
  %277 = getelementptr inbounds %struct.Codebook, ptr %276, i32 %275
  %278 = call fastcc i32 @codebook_decode_deinterleave_repeat(ptr noundef %0, ptr noundef %277, ptr noundef %1, i32 noundef %2, ptr noundef nonnull %7, ptr noundef nonnull %8, i32 noundef %3, i32 noundef %263)
  %279 = icmp eq i32 %278, 0
  %280 = select i1 %279, i32 8, i32 0
  br i1 %279, label %289, label %288

281:                                              ; preds = %260
  %282 = load i32, ptr %13, align 4, !tbaa !205
  %283 = mul i32 %263, %262
  %284 = add i32 %283, %263
  %285 = add i32 %284, %282
  %286 = and i32 %285, 1
  store i32 %286, ptr %7, align 4, !tbaa !77
  %287 = ashr i32 %285, 1
  store i32 %287, ptr %8, align 4, !tbaa !77
  br label %288

288:                                              ; preds = %274, %281
  br label %289

289:                                              ; preds = %274, %288
  %290 = phi i32 [ 0, %288 ], [ %280, %274 ]
  %291 = icmp eq i32 %290, 0
  br i1 %291, label %292, label %301

292:                                              ; preds = %289
  %293 = add nuw nsw i32 %261, 1
  %294 = add nsw i32 %262, 1
  %295 = icmp slt i32 %293, %22
  %296 = icmp slt i32 %294, %34
  %297 = select i1 %295, i1 %296, i1 false
  br i1 %297, label %260, label %298, !llvm.loop !289

298:                                              ; preds = %292, %257
  %299 = phi i32 [ %155, %257 ], [ %294, %292 ]
  %300 = add nsw i32 %154, 1
  br label %301

301:                                              ; preds = %289, %255, %298
  %302 = phi i32 [ 0, %298 ], [ %256, %255 ], [ %290, %289 ]
  %303 = phi i32 [ %300, %298 ], [ %154, %255 ], [ %154, %289 ]
  %304 = phi i32 [ %299, %298 ], [ %155, %255 ], [ %262, %289 ]
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %8) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %7) #23
  %305 = icmp eq i32 %302, 0
  br i1 %305, label %153, label %466, !llvm.loop !290

306:                                              ; preds = %149
  br i1 %122, label %307, label %466

307:                                              ; preds = %306
  %308 = icmp eq i32 %150, 0
  br label %309

309:                                              ; preds = %307, %461
  %310 = phi i32 [ %463, %461 ], [ 0, %307 ]
  %311 = phi i32 [ %464, %461 ], [ 0, %307 ]
  %312 = icmp slt i32 %311, %34
  br i1 %312, label %313, label %466

313:                                              ; preds = %309
  %314 = load i32, ptr %13, align 4, !tbaa !205
  %315 = load i32, ptr %32, align 4, !tbaa !207
  %316 = mul i32 %315, %311
  %317 = add i32 %316, %314
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %9) #23
  %318 = freeze i32 %317
  %319 = sdiv i32 %318, %2
  %320 = mul i32 %319, %2
  %321 = sub i32 %318, %320
  store i32 %321, ptr %9, align 4, !tbaa !77
  call void @llvm.lifetime.start.p0(i64 4, ptr nonnull %10) #23
  store i32 %319, ptr %10, align 4, !tbaa !77
  br i1 %308, label %322, label %415

322:                                              ; preds = %313
  %323 = load ptr, ptr %19, align 4, !tbaa !25
  %324 = load i8, ptr %16, align 1, !tbaa !26
  %325 = zext i8 %324 to i32
  %326 = getelementptr inbounds %struct.Codebook, ptr %323, i32 %325
  %327 = load i32, ptr %123, align 4, !tbaa !100
  %328 = icmp slt i32 %327, 10
  br i1 %328, label %329, label %373

329:                                              ; preds = %322
  %330 = icmp eq i32 %327, 0
  br i1 %330, label %331, label %332

331:                                              ; preds = %329
  store i32 0, ptr %124, align 4, !tbaa !118
  br label %332

332:                                              ; preds = %331, %329
  br label %333

333:                                              ; preds = %332, %366
  %334 = load i32, ptr %126, align 4, !tbaa !97
  %335 = icmp eq i32 %334, 0
  br i1 %335, label %339, label %336

336:                                              ; preds = %333
  %337 = load i8, ptr %125, align 4, !tbaa !96
  %338 = icmp eq i8 %337, 0
  br i1 %338, label %373, label %339

339:                                              ; preds = %336, %333
  %340 = load i8, ptr %125, align 4, !tbaa !96
  %341 = icmp eq i8 %340, 0
  br i1 %341, label %342, label %346

342:                                              ; preds = %339
  br i1 %335, label %343, label %363

343:                                              ; preds = %342
  %344 = call fastcc i32 @next_segment(ptr noundef %0)
  %345 = icmp eq i32 %344, 0
  br i1 %345, label %363, label %346

346:                                              ; preds = %343, %339
  %347 = load i8, ptr %125, align 4, !tbaa !96
  %348 = icmp eq i8 %347, 0
  br i1 %348, label %349, label %350

349:                                              ; preds = %346
  call void @__assert_fail(ptr noundef nonnull @.str.7, ptr noundef nonnull @.str.1, i32 noundef 1569, ptr noundef nonnull @__func__.get8_packet_raw) #23
  br label %350

350:                                              ; preds = %349, %346
  %351 = load i8, ptr %125, align 4, !tbaa !96
  %352 = add i8 %351, -1
  store i8 %352, ptr %125, align 4, !tbaa !96
  %353 = load i32, ptr %127, align 4, !tbaa !98
  %354 = add nsw i32 %353, 1
  store i32 %354, ptr %127, align 4, !tbaa !98
  %355 = load ptr, ptr %128, align 4, !tbaa !94
  %356 = load ptr, ptr %129, align 4, !tbaa !95
  %357 = icmp ult ptr %355, %356
  br i1 %357, label %359, label %358

358:                                              ; preds = %350
  store i32 1, ptr %130, align 4, !tbaa !99
  br label %363

359:                                              ; preds = %350
  %360 = getelementptr inbounds i8, ptr %355, i32 1
  store ptr %360, ptr %128, align 4, !tbaa !94
  %361 = load i8, ptr %355, align 1, !tbaa !81
  %362 = zext i8 %361 to i32
  br label %363

363:                                              ; preds = %359, %358, %343, %342
  %364 = phi i32 [ -1, %342 ], [ -1, %343 ], [ 0, %358 ], [ %362, %359 ]
  %365 = icmp eq i32 %364, -1
  br i1 %365, label %373, label %366

366:                                              ; preds = %363
  %367 = load i32, ptr %123, align 4, !tbaa !100
  %368 = shl i32 %364, %367
  %369 = load i32, ptr %131, align 4, !tbaa !118
  %370 = add i32 %369, %368
  store i32 %370, ptr %131, align 4, !tbaa !118
  %371 = add nsw i32 %367, 8
  store i32 %371, ptr %123, align 4, !tbaa !100
  %372 = icmp slt i32 %367, 17
  br i1 %372, label %333, label %373, !llvm.loop !119

373:                                              ; preds = %366, %363, %336, %322
  %374 = load i32, ptr %132, align 4, !tbaa !118
  %375 = and i32 %374, 1023
  %376 = getelementptr inbounds %struct.Codebook, ptr %323, i32 %325, i32 12, i32 %375
  %377 = load i16, ptr %376, align 2, !tbaa !114
  %378 = icmp sgt i16 %377, -1
  br i1 %378, label %379, label %392

379:                                              ; preds = %373
  %380 = sext i16 %377 to i32
  %381 = getelementptr inbounds %struct.Codebook, ptr %323, i32 %325, i32 2
  %382 = load ptr, ptr %381, align 4, !tbaa !34
  %383 = getelementptr inbounds i8, ptr %382, i32 %380
  %384 = load i8, ptr %383, align 1, !tbaa !81
  %385 = zext i8 %384 to i32
  %386 = lshr i32 %374, %385
  store i32 %386, ptr %132, align 4, !tbaa !118
  %387 = load i32, ptr %123, align 4, !tbaa !100
  %388 = sub nsw i32 %387, %385
  %389 = call i32 @llvm.smax.i32(i32 %388, i32 0)
  %390 = icmp sgt i32 %388, -1
  %391 = select i1 %390, i32 %380, i32 -1
  store i32 %389, ptr %123, align 4, !tbaa !100
  br label %394

392:                                              ; preds = %373
  %393 = call fastcc i32 @codebook_decode_scalar_raw(ptr noundef %0, ptr noundef %326)
  br label %394

394:                                              ; preds = %392, %379
  %395 = phi i32 [ %391, %379 ], [ %393, %392 ]
  %396 = getelementptr inbounds %struct.Codebook, ptr %323, i32 %325, i32 8
  %397 = load i8, ptr %396, align 1, !tbaa !120
  %398 = icmp eq i8 %397, 0
  br i1 %398, label %404, label %399

399:                                              ; preds = %394
  %400 = getelementptr inbounds %struct.Codebook, ptr %323, i32 %325, i32 14
  %401 = load ptr, ptr %400, align 4, !tbaa !38
  %402 = getelementptr inbounds i32, ptr %401, i32 %395
  %403 = load i32, ptr %402, align 4, !tbaa !77
  br label %404

404:                                              ; preds = %399, %394
  %405 = phi i32 [ %403, %399 ], [ %395, %394 ]
  %406 = icmp eq i32 %405, -1
  br i1 %406, label %413, label %407

407:                                              ; preds = %404
  %408 = load ptr, ptr %133, align 4, !tbaa !23
  %409 = getelementptr inbounds ptr, ptr %408, i32 %405
  %410 = load ptr, ptr %409, align 4, !tbaa !17
  %411 = load ptr, ptr %57, align 4, !tbaa !17
  %412 = getelementptr inbounds ptr, ptr %411, i32 %310
  store ptr %410, ptr %412, align 4, !tbaa !17
  br label %413

413:                                              ; preds = %404, %407
  %414 = phi i32 [ 0, %407 ], [ 8, %404 ]
  br i1 %406, label %461, label %415

415:                                              ; preds = %413, %313
  %416 = icmp slt i32 %311, %34
  %417 = select i1 %134, i1 %416, i1 false
  br i1 %417, label %418, label %458

418:                                              ; preds = %415, %452
  %419 = phi i32 [ %453, %452 ], [ 0, %415 ]
  %420 = phi i32 [ %454, %452 ], [ %311, %415 ]
  %421 = load i32, ptr %32, align 4, !tbaa !207
  %422 = load ptr, ptr %57, align 4, !tbaa !17
  %423 = getelementptr inbounds ptr, ptr %422, i32 %310
  %424 = load ptr, ptr %423, align 4, !tbaa !17
  %425 = getelementptr inbounds i8, ptr %424, i32 %419
  %426 = load i8, ptr %425, align 1, !tbaa !81
  %427 = zext i8 %426 to i32
  %428 = load ptr, ptr %135, align 4, !tbaa !31
  %429 = getelementptr inbounds [8 x i16], ptr %428, i32 %427, i32 %150
  %430 = load i16, ptr %429, align 2, !tbaa !114
  %431 = icmp sgt i16 %430, -1
  br i1 %431, label %432, label %439

432:                                              ; preds = %418
  %433 = sext i16 %430 to i32
  %434 = load ptr, ptr %19, align 4, !tbaa !25
  %435 = getelementptr inbounds %struct.Codebook, ptr %434, i32 %433
  %436 = call fastcc i32 @codebook_decode_deinterleave_repeat(ptr noundef %0, ptr noundef %435, ptr noundef %1, i32 noundef %2, ptr noundef nonnull %9, ptr noundef nonnull %10, i32 noundef %3, i32 noundef %421)
  %437 = icmp eq i32 %436, 0
  %438 = select i1 %437, i32 8, i32 0
  br i1 %437, label %449, label %448

439:                                              ; preds = %418
  %440 = load i32, ptr %13, align 4, !tbaa !205
  %441 = mul i32 %421, %420
  %442 = add i32 %441, %421
  %443 = add i32 %442, %440
  %444 = freeze i32 %443
  %445 = sdiv i32 %444, %2
  %446 = mul i32 %445, %2
  %447 = sub i32 %444, %446
  store i32 %447, ptr %9, align 4, !tbaa !77
  store i32 %445, ptr %10, align 4, !tbaa !77
  br label %448

448:                                              ; preds = %432, %439
  br label %449

449:                                              ; preds = %432, %448
  %450 = phi i32 [ 0, %448 ], [ %438, %432 ]
  %451 = icmp eq i32 %450, 0
  br i1 %451, label %452, label %461

452:                                              ; preds = %449
  %453 = add nuw nsw i32 %419, 1
  %454 = add nsw i32 %420, 1
  %455 = icmp slt i32 %453, %22
  %456 = icmp slt i32 %454, %34
  %457 = select i1 %455, i1 %456, i1 false
  br i1 %457, label %418, label %458, !llvm.loop !291

458:                                              ; preds = %452, %415
  %459 = phi i32 [ %311, %415 ], [ %454, %452 ]
  %460 = add nsw i32 %310, 1
  br label %461

461:                                              ; preds = %449, %413, %458
  %462 = phi i32 [ 0, %458 ], [ %414, %413 ], [ %450, %449 ]
  %463 = phi i32 [ %460, %458 ], [ %310, %413 ], [ %310, %449 ]
  %464 = phi i32 [ %459, %458 ], [ %311, %413 ], [ %420, %449 ]
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %10) #23
  call void @llvm.lifetime.end.p0(i64 4, ptr nonnull %9) #23
  %465 = icmp eq i32 %462, 0
  br i1 %465, label %309, label %466, !llvm.loop !292

466:                                              ; preds = %309, %461, %153, %301, %306
  %467 = phi i32 [ 0, %306 ], [ %302, %301 ], [ 0, %153 ], [ %462, %461 ], [ 0, %309 ]
  %468 = icmp ne i32 %467, 0
  %469 = add nuw nsw i32 %150, 1
  %470 = icmp eq i32 %469, 8
  %471 = select i1 %468, i1 true, i1 %470
  br i1 %471, label %737, label %149, !llvm.loop !293

472:                                              ; preds = %731, %89
  %473 = phi i32 [ 0, %89 ], [ %734, %731 ]
  br i1 %90, label %474, label %731

474:                                              ; preds = %472
  %475 = icmp ne i32 %473, 0
  %476 = or i1 %475, %91
  br label %477

477:                                              ; preds = %474, %727
  %478 = phi i32 [ 0, %474 ], [ %729, %727 ]
  %479 = phi i32 [ 0, %474 ], [ %728, %727 ]
  br i1 %476, label %582, label %480

480:                                              ; preds = %477, %579
  %481 = phi i32 [ %580, %579 ], [ 0, %477 ]
  %482 = getelementptr inbounds i8, ptr %5, i32 %481
  %483 = load i8, ptr %482, align 1, !tbaa !81
  %484 = icmp eq i8 %483, 0
  br i1 %484, label %485, label %579

485:                                              ; preds = %480
  %486 = load ptr, ptr %19, align 4, !tbaa !25
  %487 = load i8, ptr %16, align 1, !tbaa !26
  %488 = zext i8 %487 to i32
  %489 = getelementptr inbounds %struct.Codebook, ptr %486, i32 %488
  %490 = load i32, ptr %92, align 4, !tbaa !100
  %491 = icmp slt i32 %490, 10
  br i1 %491, label %492, label %536

492:                                              ; preds = %485
  %493 = icmp eq i32 %490, 0
  br i1 %493, label %494, label %495

494:                                              ; preds = %492
  store i32 0, ptr %93, align 4, !tbaa !118
  br label %495

495:                                              ; preds = %494, %492
  br label %496

496:                                              ; preds = %495, %529
  %497 = load i32, ptr %95, align 4, !tbaa !97
  %498 = icmp eq i32 %497, 0
  br i1 %498, label %502, label %499

499:                                              ; preds = %496
  %500 = load i8, ptr %94, align 4, !tbaa !96
  %501 = icmp eq i8 %500, 0
  br i1 %501, label %536, label %502

502:                                              ; preds = %499, %496
  %503 = load i8, ptr %94, align 4, !tbaa !96
  %504 = icmp eq i8 %503, 0
  br i1 %504, label %505, label %509

505:                                              ; preds = %502
  br i1 %498, label %506, label %526

506:                                              ; preds = %505
  %507 = call fastcc i32 @next_segment(ptr noundef %0)
  %508 = icmp eq i32 %507, 0
  br i1 %508, label %526, label %509

509:                                              ; preds = %506, %502
  %510 = load i8, ptr %94, align 4, !tbaa !96
  %511 = icmp eq i8 %510, 0
  br i1 %511, label %512, label %513

512:                                              ; preds = %509
  call void @__assert_fail(ptr noundef nonnull @.str.7, ptr noundef nonnull @.str.1, i32 noundef 1569, ptr noundef nonnull @__func__.get8_packet_raw) #23
  br label %513

513:                                              ; preds = %512, %509
  %514 = load i8, ptr %94, align 4, !tbaa !96
  %515 = add i8 %514, -1
  store i8 %515, ptr %94, align 4, !tbaa !96
  %516 = load i32, ptr %96, align 4, !tbaa !98
  %517 = add nsw i32 %516, 1
  store i32 %517, ptr %96, align 4, !tbaa !98
  %518 = load ptr, ptr %97, align 4, !tbaa !94
  %519 = load ptr, ptr %98, align 4, !tbaa !95
  %520 = icmp ult ptr %518, %519
  br i1 %520, label %522, label %521

521:                                              ; preds = %513
  store i32 1, ptr %99, align 4, !tbaa !99
  br label %526

522:                                              ; preds = %513
  %523 = getelementptr inbounds i8, ptr %518, i32 1
  store ptr %523, ptr %97, align 4, !tbaa !94
  %524 = load i8, ptr %518, align 1, !tbaa !81
  %525 = zext i8 %524 to i32
  br label %526

526:                                              ; preds = %522, %521, %506, %505
  %527 = phi i32 [ -1, %505 ], [ -1, %506 ], [ 0, %521 ], [ %525, %522 ]
  %528 = icmp eq i32 %527, -1
  br i1 %528, label %536, label %529

529:                                              ; preds = %526
  %530 = load i32, ptr %92, align 4, !tbaa !100
  %531 = shl i32 %527, %530
  %532 = load i32, ptr %100, align 4, !tbaa !118
  %533 = add i32 %532, %531
  store i32 %533, ptr %100, align 4, !tbaa !118
  %534 = add nsw i32 %530, 8
  store i32 %534, ptr %92, align 4, !tbaa !100
  %535 = icmp slt i32 %530, 17
  br i1 %535, label %496, label %536, !llvm.loop !119

536:                                              ; preds = %529, %526, %499, %485
  %537 = load i32, ptr %101, align 4, !tbaa !118
  %538 = and i32 %537, 1023
  %539 = getelementptr inbounds %struct.Codebook, ptr %486, i32 %488, i32 12, i32 %538
  %540 = load i16, ptr %539, align 2, !tbaa !114
  %541 = icmp sgt i16 %540, -1
  br i1 %541, label %542, label %555

542:                                              ; preds = %536
  %543 = sext i16 %540 to i32
  %544 = getelementptr inbounds %struct.Codebook, ptr %486, i32 %488, i32 2
  %545 = load ptr, ptr %544, align 4, !tbaa !34
  %546 = getelementptr inbounds i8, ptr %545, i32 %543
  %547 = load i8, ptr %546, align 1, !tbaa !81
  %548 = zext i8 %547 to i32
  %549 = lshr i32 %537, %548
  store i32 %549, ptr %101, align 4, !tbaa !118
  %550 = load i32, ptr %92, align 4, !tbaa !100
  %551 = sub nsw i32 %550, %548
  %552 = call i32 @llvm.smax.i32(i32 %551, i32 0)
  %553 = icmp sgt i32 %551, -1
  %554 = select i1 %553, i32 %543, i32 -1
  store i32 %552, ptr %92, align 4, !tbaa !100
  br label %557

555:                                              ; preds = %536
  %556 = call fastcc i32 @codebook_decode_scalar_raw(ptr noundef %0, ptr noundef %489)
  br label %557

557:                                              ; preds = %555, %542
  %558 = phi i32 [ %554, %542 ], [ %556, %555 ]
  %559 = getelementptr inbounds %struct.Codebook, ptr %486, i32 %488, i32 8
  %560 = load i8, ptr %559, align 1, !tbaa !120
  %561 = icmp eq i8 %560, 0
  br i1 %561, label %567, label %562

562:                                              ; preds = %557
  %563 = getelementptr inbounds %struct.Codebook, ptr %486, i32 %488, i32 14
  %564 = load ptr, ptr %563, align 4, !tbaa !38
  %565 = getelementptr inbounds i32, ptr %564, i32 %558
  %566 = load i32, ptr %565, align 4, !tbaa !77
  br label %567

567:                                              ; preds = %562, %557
  %568 = phi i32 [ %566, %562 ], [ %558, %557 ]
  %569 = icmp eq i32 %568, -1
  br i1 %569, label %577, label %570

570:                                              ; preds = %567
  %571 = load ptr, ptr %102, align 4, !tbaa !23
  %572 = getelementptr inbounds ptr, ptr %571, i32 %568
  %573 = load ptr, ptr %572, align 4, !tbaa !17
  %574 = getelementptr inbounds ptr, ptr %57, i32 %481
  %575 = load ptr, ptr %574, align 4, !tbaa !17
  %576 = getelementptr inbounds ptr, ptr %575, i32 %478
  store ptr %573, ptr %576, align 4, !tbaa !17
  br label %577

577:                                              ; preds = %567, %570
  %578 = phi i32 [ 0, %570 ], [ 8, %567 ]
  br i1 %569, label %731, label %579

579:                                              ; preds = %480, %577
  %580 = add nuw nsw i32 %481, 1
  %581 = icmp eq i32 %580, %2
  br i1 %581, label %582, label %480, !llvm.loop !294

582:                                              ; preds = %579, %477
  %583 = icmp slt i32 %479, %34
  %584 = select i1 %103, i1 %583, i1 false
  br i1 %584, label %585, label %727

585:                                              ; preds = %582, %721
  %586 = phi i32 [ %722, %721 ], [ 0, %582 ]
  %587 = phi i32 [ %723, %721 ], [ %479, %582 ]
  br i1 %104, label %588, label %721

588:                                              ; preds = %585, %718
  %589 = phi i32 [ %719, %718 ], [ 0, %585 ]
  %590 = getelementptr inbounds i8, ptr %5, i32 %589
  %591 = load i8, ptr %590, align 1, !tbaa !81
  %592 = icmp eq i8 %591, 0
  br i1 %592, label %593, label %718

593:                                              ; preds = %588
  %594 = getelementptr inbounds ptr, ptr %57, i32 %589
  %595 = load ptr, ptr %594, align 4, !tbaa !17
  %596 = getelementptr inbounds ptr, ptr %595, i32 %478
  %597 = load ptr, ptr %596, align 4, !tbaa !17
  %598 = getelementptr inbounds i8, ptr %597, i32 %586
  %599 = load i8, ptr %598, align 1, !tbaa !81
  %600 = zext i8 %599 to i32
  %601 = load ptr, ptr %105, align 4, !tbaa !31
  %602 = getelementptr inbounds [8 x i16], ptr %601, i32 %600, i32 %473
  %603 = load i16, ptr %602, align 2, !tbaa !114
  %604 = icmp sgt i16 %603, -1
  br i1 %604, label %605, label %714

605:                                              ; preds = %593
  %606 = sext i16 %603 to i32
  %607 = getelementptr inbounds ptr, ptr %1, i32 %589
  %608 = load ptr, ptr %607, align 4, !tbaa !17
  %609 = load i32, ptr %13, align 4, !tbaa !205
  %610 = load i32, ptr %32, align 4, !tbaa !207
  %611 = mul i32 %610, %587
  %612 = add i32 %611, %609
  %613 = load ptr, ptr %19, align 4, !tbaa !25
  %614 = getelementptr inbounds %struct.Codebook, ptr %613, i32 %606
  br i1 %106, label %621, label %615

615:                                              ; preds = %605
  %616 = icmp sgt i32 %610, 0
  br i1 %616, label %617, label %711

617:                                              ; preds = %615
  %618 = getelementptr inbounds %struct.Codebook, ptr %613, i32 %606, i32 7
  %619 = getelementptr inbounds %struct.Codebook, ptr %613, i32 %606, i32 10
  %620 = getelementptr inbounds %struct.Codebook, ptr %613, i32 %606, i32 3
  br label %662

621:                                              ; preds = %605
  %622 = load i32, ptr %614, align 4, !tbaa !165
  %623 = sdiv i32 %610, %622
  %624 = getelementptr inbounds float, ptr %608, i32 %612
  %625 = icmp sgt i32 %623, 0
  br i1 %625, label %626, label %711

626:                                              ; preds = %621
  %627 = getelementptr inbounds %struct.Codebook, ptr %613, i32 %606, i32 10
  %628 = getelementptr inbounds %struct.Codebook, ptr %613, i32 %606, i32 7
  br label %629

629:                                              ; preds = %659, %626
  %630 = phi i32 [ 0, %626 ], [ %660, %659 ]
  %631 = getelementptr inbounds float, ptr %624, i32 %630
  %632 = call fastcc i32 @codebook_decode_start(ptr noundef %0, ptr noundef nonnull %614)
  %633 = icmp slt i32 %632, 0
  br i1 %633, label %711, label %634

634:                                              ; preds = %629
  %635 = add i32 %612, %630
  %636 = sub i32 %610, %635
  %637 = load i32, ptr %614, align 4, !tbaa !165
  %638 = call i32 @llvm.smin.i32(i32 %637, i32 %636)
  %639 = mul nsw i32 %637, %632
  %640 = icmp sgt i32 %638, 0
  br i1 %640, label %641, label %659

641:                                              ; preds = %634
  %642 = load ptr, ptr %627, align 4, !tbaa !35
  %643 = load i8, ptr %628, align 2, !tbaa !175
  %644 = icmp eq i8 %643, 0
  br label %645

645:                                              ; preds = %645, %641
  %646 = phi float [ 0.000000e+00, %641 ], [ %656, %645 ]
  %647 = phi i32 [ 0, %641 ], [ %657, %645 ]
  %648 = add nsw i32 %647, %639
  %649 = getelementptr inbounds float, ptr %642, i32 %648
  %650 = load float, ptr %649, align 4, !tbaa !136
  %651 = fadd float %646, %650
  %652 = mul nsw i32 %647, %623
  %653 = getelementptr inbounds float, ptr %631, i32 %652
  %654 = load float, ptr %653, align 4, !tbaa !136
  %655 = fadd float %654, %651
  store float %655, ptr %653, align 4, !tbaa !136
  %656 = select i1 %644, float %646, float %651
  %657 = add nuw nsw i32 %647, 1
  %658 = icmp eq i32 %657, %638
  br i1 %658, label %659, label %645, !llvm.loop !295

659:                                              ; preds = %645, %634
  %660 = add nuw nsw i32 %630, 1
  %661 = icmp eq i32 %660, %623
  br i1 %661, label %711, label %629, !llvm.loop !296

662:                                              ; preds = %707, %617
  %663 = phi i32 [ 0, %617 ], [ %708, %707 ]
  %664 = phi i32 [ %612, %617 ], [ %709, %707 ]
  %665 = getelementptr inbounds float, ptr %608, i32 %664
  %666 = call fastcc i32 @codebook_decode_start(ptr noundef %0, ptr noundef %614)
  %667 = icmp slt i32 %666, 0
  br i1 %667, label %711, label %668

668:                                              ; preds = %662
  %669 = sub nsw i32 %610, %663
  %670 = load i32, ptr %614, align 4, !tbaa !165
  %671 = call i32 @llvm.smin.i32(i32 %670, i32 %669)
  %672 = mul nsw i32 %670, %666
  %673 = load i8, ptr %618, align 2, !tbaa !175
  %674 = icmp eq i8 %673, 0
  %675 = icmp sgt i32 %671, 0
  br i1 %674, label %679, label %676

676:                                              ; preds = %668
  br i1 %675, label %677, label %707

677:                                              ; preds = %676
  %678 = load ptr, ptr %619, align 4, !tbaa !35
  br label %682

679:                                              ; preds = %668
  br i1 %675, label %680, label %707

680:                                              ; preds = %679
  %681 = load ptr, ptr %619, align 4, !tbaa !35
  br label %696

682:                                              ; preds = %682, %677
  %683 = phi float [ 0.000000e+00, %677 ], [ %693, %682 ]
  %684 = phi i32 [ 0, %677 ], [ %694, %682 ]
  %685 = add nsw i32 %684, %672
  %686 = getelementptr inbounds float, ptr %678, i32 %685
  %687 = load float, ptr %686, align 4, !tbaa !136
  %688 = fadd float %683, %687
  %689 = getelementptr inbounds float, ptr %665, i32 %684
  %690 = load float, ptr %689, align 4, !tbaa !136
  %691 = fadd float %690, %688
  store float %691, ptr %689, align 4, !tbaa !136
  %692 = load float, ptr %620, align 4, !tbaa !172
  %693 = fadd float %688, %692
  %694 = add nuw nsw i32 %684, 1
  %695 = icmp eq i32 %694, %671
  br i1 %695, label %707, label %682, !llvm.loop !297

696:                                              ; preds = %696, %680
  %697 = phi i32 [ 0, %680 ], [ %705, %696 ]
  %698 = add nsw i32 %697, %672
  %699 = getelementptr inbounds float, ptr %681, i32 %698
  %700 = load float, ptr %699, align 4, !tbaa !136
  %701 = fadd float %700, 0.000000e+00
  %702 = getelementptr inbounds float, ptr %665, i32 %697
  %703 = load float, ptr %702, align 4, !tbaa !136
  %704 = fadd float %703, %701
  store float %704, ptr %702, align 4, !tbaa !136
  %705 = add nuw nsw i32 %697, 1
  %706 = icmp eq i32 %705, %671
  br i1 %706, label %707, label %696, !llvm.loop !298

707:                                              ; preds = %682, %696, %676, %679
  %708 = add nsw i32 %670, %663
  %709 = add nsw i32 %670, %664
  %710 = icmp slt i32 %708, %610
  br i1 %710, label %662, label %711, !llvm.loop !299

711:                                              ; preds = %662, %707, %659, %629, %615, %621
  %712 = phi i1 [ false, %615 ], [ false, %621 ], [ %633, %629 ], [ %633, %659 ], [ %667, %707 ], [ %667, %662 ]
  %713 = select i1 %712, i32 8, i32 0
  br i1 %712, label %715, label %714

714:                                              ; preds = %711, %593
  br label %715

715:                                              ; preds = %711, %714
  %716 = phi i32 [ 0, %714 ], [ %713, %711 ]
  %717 = icmp eq i32 %716, 0
  br i1 %717, label %718, label %731

718:                                              ; preds = %588, %715
  %719 = add nuw nsw i32 %589, 1
  %720 = icmp eq i32 %719, %2
  br i1 %720, label %721, label %588, !llvm.loop !300

721:                                              ; preds = %718, %585
  %722 = add nuw nsw i32 %586, 1
  %723 = add nsw i32 %587, 1
  %724 = icmp slt i32 %722, %22
  %725 = icmp slt i32 %723, %34
  %726 = select i1 %724, i1 %725, i1 false
  br i1 %726, label %585, label %727, !llvm.loop !301

727:                                              ; preds = %721, %582
  %728 = phi i32 [ %479, %582 ], [ %723, %721 ]
  %729 = add nuw nsw i32 %478, 1
  %730 = icmp slt i32 %728, %34
  br i1 %730, label %477, label %731, !llvm.loop !302

731:                                              ; preds = %727, %577, %715, %472
  %732 = phi i32 [ 0, %472 ], [ 1, %715 ], [ %578, %577 ], [ 0, %727 ]
  %733 = icmp ne i32 %732, 0
  %734 = add nuw nsw i32 %473, 1
  %735 = icmp eq i32 %734, 8
  %736 = select i1 %733, i1 true, i1 %735
  br i1 %736, label %737, label %472, !llvm.loop !303

737:                                              ; preds = %731, %466, %117
  store i32 %36, ptr %35, align 4, !tbaa !127
  ret void
}

; Function Attrs: nounwind
define internal fastcc void @inverse_mdct(ptr noundef %0, i32 noundef %1, ptr nocapture noundef %2, i32 noundef %3) unnamed_addr #0 {
  %5 = ashr i32 %1, 1
  %6 = ashr i32 %1, 2
  %7 = ashr i32 %1, 3
  %8 = getelementptr inbounds %struct.stb_vorbis, ptr %2, i32 0, i32 18
  %9 = load i32, ptr %8, align 4, !tbaa !127
  %10 = getelementptr inbounds %struct.stb_vorbis, ptr %2, i32 0, i32 16
  %11 = load ptr, ptr %10, align 4, !tbaa !6
  %12 = icmp eq ptr %11, null
  %13 = shl i32 %5, 2
  br i1 %12, label %23, label %14

14:                                               ; preds = %4
  %15 = add nsw i32 %13, 7
  %16 = and i32 %15, -8
  %17 = sub nsw i32 %9, %16
  %18 = getelementptr inbounds %struct.stb_vorbis, ptr %2, i32 0, i32 17
  %19 = load i32, ptr %18, align 4, !tbaa !153
  %20 = icmp slt i32 %17, %19
  br i1 %20, label %25, label %21

21:                                               ; preds = %14
  store i32 %17, ptr %8, align 4, !tbaa !127
  %22 = getelementptr inbounds i8, ptr %11, i32 %17
  br label %25

23:                                               ; preds = %4
  %24 = alloca i8, i32 %13, align 8
  br label %25

25:                                               ; preds = %21, %14, %23
  %26 = phi ptr [ %24, %23 ], [ %22, %21 ], [ null, %14 ]
  %27 = getelementptr inbounds %struct.stb_vorbis, ptr %2, i32 0, i32 44, i32 %3
  %28 = load ptr, ptr %27, align 4, !tbaa !17
  %29 = add nsw i32 %5, -2
  %30 = getelementptr inbounds float, ptr %26, i32 %29
  %31 = getelementptr inbounds float, ptr %0, i32 %5
  %32 = icmp ult i32 %1, 2
  br i1 %32, label %57, label %33

33:                                               ; preds = %25, %33
  %34 = phi ptr [ %53, %33 ], [ %30, %25 ]
  %35 = phi ptr [ %55, %33 ], [ %0, %25 ]
  %36 = phi ptr [ %54, %33 ], [ %28, %25 ]
  %37 = load float, ptr %35, align 4, !tbaa !136
  %38 = load float, ptr %36, align 4, !tbaa !136
  %39 = getelementptr inbounds float, ptr %35, i32 2
  %40 = load float, ptr %39, align 4, !tbaa !136
  %41 = getelementptr inbounds float, ptr %36, i32 1
  %42 = load float, ptr %41, align 4, !tbaa !136
  %43 = fneg float %40
  %44 = fmul float %42, %43
  %45 = tail call float @llvm.fmuladd.f32(float %37, float %38, float %44)
  %46 = getelementptr inbounds float, ptr %34, i32 1
  store float %45, ptr %46, align 4, !tbaa !136
  %47 = load float, ptr %35, align 4, !tbaa !136
  %48 = load float, ptr %41, align 4, !tbaa !136
  %49 = load float, ptr %39, align 4, !tbaa !136
  %50 = load float, ptr %36, align 4, !tbaa !136
  %51 = fmul float %49, %50
  %52 = tail call float @llvm.fmuladd.f32(float %47, float %48, float %51)
  store float %52, ptr %34, align 4, !tbaa !136
  %53 = getelementptr inbounds float, ptr %34, i32 -2
  %54 = getelementptr inbounds float, ptr %36, i32 2
  %55 = getelementptr inbounds float, ptr %35, i32 4
  %56 = icmp eq ptr %55, %31
  br i1 %56, label %57, label %33, !llvm.loop !304

57:                                               ; preds = %33, %25
  %58 = phi ptr [ %28, %25 ], [ %54, %33 ]
  %59 = phi ptr [ %30, %25 ], [ %53, %33 ]
  %60 = icmp ult ptr %59, %26
  br i1 %60, label %90, label %61

61:                                               ; preds = %57
  %62 = add nsw i32 %5, -3
  %63 = getelementptr inbounds float, ptr %0, i32 %62
  br label %64

64:                                               ; preds = %61, %64
  %65 = phi ptr [ %86, %64 ], [ %59, %61 ]
  %66 = phi ptr [ %88, %64 ], [ %63, %61 ]
  %67 = phi ptr [ %87, %64 ], [ %58, %61 ]
  %68 = getelementptr inbounds float, ptr %66, i32 2
  %69 = load float, ptr %68, align 4, !tbaa !136
  %70 = fneg float %69
  %71 = load float, ptr %67, align 4, !tbaa !136
  %72 = load float, ptr %66, align 4, !tbaa !136
  %73 = getelementptr inbounds float, ptr %67, i32 1
  %74 = load float, ptr %73, align 4, !tbaa !136
  %75 = fmul float %72, %74
  %76 = call float @llvm.fmuladd.f32(float %70, float %71, float %75)
  %77 = getelementptr inbounds float, ptr %65, i32 1
  store float %76, ptr %77, align 4, !tbaa !136
  %78 = load float, ptr %68, align 4, !tbaa !136
  %79 = fneg float %78
  %80 = load float, ptr %73, align 4, !tbaa !136
  %81 = load float, ptr %66, align 4, !tbaa !136
  %82 = fneg float %81
  %83 = load float, ptr %67, align 4, !tbaa !136
  %84 = fmul float %83, %82
  %85 = call float @llvm.fmuladd.f32(float %79, float %80, float %84)
  store float %85, ptr %65, align 4, !tbaa !136
  %86 = getelementptr inbounds float, ptr %65, i32 -2
  %87 = getelementptr inbounds float, ptr %67, i32 2
  %88 = getelementptr inbounds float, ptr %66, i32 -4
  %89 = icmp ult ptr %86, %26
  br i1 %89, label %90, label %64, !llvm.loop !305

90:                                               ; preds = %64, %57
  %91 = icmp slt i32 %1, 16
  br i1 %91, label %162, label %92

92:                                               ; preds = %90
  %93 = getelementptr inbounds float, ptr %0, i32 %6
  %94 = getelementptr inbounds float, ptr %26, i32 %6
  %95 = add nsw i32 %5, -8
  %96 = getelementptr inbounds float, ptr %28, i32 %95
  br label %97

97:                                               ; preds = %92, %97
  %98 = phi ptr [ %156, %97 ], [ %96, %92 ]
  %99 = phi ptr [ %157, %97 ], [ %93, %92 ]
  %100 = phi ptr [ %158, %97 ], [ %0, %92 ]
  %101 = phi ptr [ %159, %97 ], [ %94, %92 ]
  %102 = phi ptr [ %160, %97 ], [ %26, %92 ]
  %103 = getelementptr inbounds float, ptr %101, i32 1
  %104 = load float, ptr %103, align 4, !tbaa !136
  %105 = getelementptr inbounds float, ptr %102, i32 1
  %106 = load float, ptr %105, align 4, !tbaa !136
  %107 = fsub float %104, %106
  %108 = load float, ptr %101, align 4, !tbaa !136
  %109 = load float, ptr %102, align 4, !tbaa !136
  %110 = fsub float %108, %109
  %111 = fadd float %104, %106
  %112 = getelementptr inbounds float, ptr %99, i32 1
  store float %111, ptr %112, align 4, !tbaa !136
  %113 = load float, ptr %101, align 4, !tbaa !136
  %114 = load float, ptr %102, align 4, !tbaa !136
  %115 = fadd float %113, %114
  store float %115, ptr %99, align 4, !tbaa !136
  %116 = getelementptr inbounds float, ptr %98, i32 4
  %117 = load float, ptr %116, align 4, !tbaa !136
  %118 = getelementptr inbounds float, ptr %98, i32 5
  %119 = load float, ptr %118, align 4, !tbaa !136
  %120 = fneg float %110
  %121 = fmul float %119, %120
  %122 = call float @llvm.fmuladd.f32(float %107, float %117, float %121)
  %123 = getelementptr inbounds float, ptr %100, i32 1
  store float %122, ptr %123, align 4, !tbaa !136
  %124 = load float, ptr %116, align 4, !tbaa !136
  %125 = load float, ptr %118, align 4, !tbaa !136
  %126 = fmul float %107, %125
  %127 = call float @llvm.fmuladd.f32(float %110, float %124, float %126)
  store float %127, ptr %100, align 4, !tbaa !136
  %128 = getelementptr inbounds float, ptr %101, i32 3
  %129 = load float, ptr %128, align 4, !tbaa !136
  %130 = getelementptr inbounds float, ptr %102, i32 3
  %131 = load float, ptr %130, align 4, !tbaa !136
  %132 = fsub float %129, %131
  %133 = getelementptr inbounds float, ptr %101, i32 2
  %134 = load float, ptr %133, align 4, !tbaa !136
  %135 = getelementptr inbounds float, ptr %102, i32 2
  %136 = load float, ptr %135, align 4, !tbaa !136
  %137 = fsub float %134, %136
  %138 = fadd float %129, %131
  %139 = getelementptr inbounds float, ptr %99, i32 3
  store float %138, ptr %139, align 4, !tbaa !136
  %140 = load float, ptr %133, align 4, !tbaa !136
  %141 = load float, ptr %135, align 4, !tbaa !136
  %142 = fadd float %140, %141
  %143 = getelementptr inbounds float, ptr %99, i32 2
  store float %142, ptr %143, align 4, !tbaa !136
  %144 = load float, ptr %98, align 4, !tbaa !136
  %145 = getelementptr inbounds float, ptr %98, i32 1
  %146 = load float, ptr %145, align 4, !tbaa !136
  %147 = fneg float %137
  %148 = fmul float %146, %147
  %149 = call float @llvm.fmuladd.f32(float %132, float %144, float %148)
  %150 = getelementptr inbounds float, ptr %100, i32 3
  store float %149, ptr %150, align 4, !tbaa !136
  %151 = load float, ptr %98, align 4, !tbaa !136
  %152 = load float, ptr %145, align 4, !tbaa !136
  %153 = fmul float %132, %152
  %154 = call float @llvm.fmuladd.f32(float %137, float %151, float %153)
  %155 = getelementptr inbounds float, ptr %100, i32 2
  store float %154, ptr %155, align 4, !tbaa !136
  %156 = getelementptr inbounds float, ptr %98, i32 -8
  %157 = getelementptr inbounds float, ptr %99, i32 4
  %158 = getelementptr inbounds float, ptr %100, i32 4
  %159 = getelementptr inbounds float, ptr %101, i32 4
  %160 = getelementptr inbounds float, ptr %102, i32 4
  %161 = icmp ult ptr %156, %28
  br i1 %161, label %162, label %97, !llvm.loop !306

162:                                              ; preds = %97, %90
  %163 = icmp slt i32 %1, 0
  br i1 %163, label %216, label %164

164:                                              ; preds = %162
  %165 = icmp slt i32 %1, 16384
  br i1 %165, label %166, label %186

166:                                              ; preds = %164
  %167 = icmp slt i32 %1, 16
  br i1 %167, label %168, label %172

168:                                              ; preds = %166
  %169 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %1
  %170 = load i8, ptr %169, align 1, !tbaa !81
  %171 = sext i8 %170 to i32
  br label %216

172:                                              ; preds = %166
  %173 = icmp slt i32 %1, 512
  br i1 %173, label %174, label %180

174:                                              ; preds = %172
  %175 = ashr i32 %1, 5
  %176 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %175
  %177 = load i8, ptr %176, align 1, !tbaa !81
  %178 = sext i8 %177 to i32
  %179 = add nsw i32 %178, 5
  br label %216

180:                                              ; preds = %172
  %181 = ashr i32 %1, 10
  %182 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %181
  %183 = load i8, ptr %182, align 1, !tbaa !81
  %184 = sext i8 %183 to i32
  %185 = add nsw i32 %184, 10
  br label %216

186:                                              ; preds = %164
  %187 = icmp slt i32 %1, 16777216
  br i1 %187, label %188, label %202

188:                                              ; preds = %186
  %189 = icmp slt i32 %1, 524288
  br i1 %189, label %190, label %196

190:                                              ; preds = %188
  %191 = ashr i32 %1, 15
  %192 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %191
  %193 = load i8, ptr %192, align 1, !tbaa !81
  %194 = sext i8 %193 to i32
  %195 = add nsw i32 %194, 15
  br label %216

196:                                              ; preds = %188
  %197 = ashr i32 %1, 20
  %198 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %197
  %199 = load i8, ptr %198, align 1, !tbaa !81
  %200 = sext i8 %199 to i32
  %201 = add nsw i32 %200, 20
  br label %216

202:                                              ; preds = %186
  %203 = icmp slt i32 %1, 536870912
  br i1 %203, label %204, label %210

204:                                              ; preds = %202
  %205 = ashr i32 %1, 25
  %206 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %205
  %207 = load i8, ptr %206, align 1, !tbaa !81
  %208 = sext i8 %207 to i32
  %209 = add nsw i32 %208, 25
  br label %216

210:                                              ; preds = %202
  %211 = ashr i32 %1, 30
  %212 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %211
  %213 = load i8, ptr %212, align 1, !tbaa !81
  %214 = sext i8 %213 to i32
  %215 = add nsw i32 %214, 30
  br label %216

216:                                              ; preds = %162, %168, %174, %180, %190, %196, %204, %210
  %217 = phi i32 [ %171, %168 ], [ %179, %174 ], [ %185, %180 ], [ %195, %190 ], [ %201, %196 ], [ %209, %204 ], [ %215, %210 ], [ 0, %162 ]
  %218 = ashr i32 %1, 4
  %219 = add nsw i32 %5, -1
  %220 = sub nsw i32 0, %7
  call fastcc void @imdct_step3_iter0_loop(i32 noundef %218, ptr noundef %0, i32 noundef %219, i32 noundef %220, ptr noundef nonnull %28)
  %221 = sub nsw i32 %219, %6
  call fastcc void @imdct_step3_iter0_loop(i32 noundef %218, ptr noundef %0, i32 noundef %221, i32 noundef %220, ptr noundef nonnull %28)
  %222 = ashr i32 %1, 5
  %223 = sub nsw i32 0, %218
  call fastcc void @imdct_step3_inner_r_loop(i32 noundef %222, ptr noundef %0, i32 noundef %219, i32 noundef %223, ptr noundef nonnull %28, i32 noundef 16)
  %224 = sub nsw i32 %219, %7
  call fastcc void @imdct_step3_inner_r_loop(i32 noundef %222, ptr noundef %0, i32 noundef %224, i32 noundef %223, ptr noundef nonnull %28, i32 noundef 16)
  %225 = mul nsw i32 %7, -2
  %226 = add i32 %225, %219
  call fastcc void @imdct_step3_inner_r_loop(i32 noundef %222, ptr noundef %0, i32 noundef %226, i32 noundef %223, ptr noundef nonnull %28, i32 noundef 16)
  %227 = mul nsw i32 %7, -3
  %228 = add i32 %227, %219
  call fastcc void @imdct_step3_inner_r_loop(i32 noundef %222, ptr noundef %0, i32 noundef %228, i32 noundef %223, ptr noundef nonnull %28, i32 noundef 16)
  %229 = icmp sgt i32 %217, 9
  br i1 %229, label %230, label %236

230:                                              ; preds = %216
  %231 = add nsw i32 %217, -4
  %232 = ashr i32 %231, 1
  %233 = call i32 @llvm.smax.i32(i32 %232, i32 3)
  br label %240

234:                                              ; preds = %253, %240
  %235 = icmp eq i32 %244, %233
  br i1 %235, label %236, label %240, !llvm.loop !307

236:                                              ; preds = %234, %216
  %237 = phi i32 [ 2, %216 ], [ %244, %234 ]
  %238 = add nsw i32 %217, -7
  %239 = icmp slt i32 %237, %238
  br i1 %239, label %261, label %387

240:                                              ; preds = %230, %234
  %241 = phi i32 [ %244, %234 ], [ 2, %230 ]
  %242 = add nuw nsw i32 %241, 2
  %243 = ashr i32 %1, %242
  %244 = add nuw nsw i32 %241, 1
  %245 = shl i32 2, %241
  %246 = icmp sgt i32 %245, 0
  br i1 %246, label %247, label %234

247:                                              ; preds = %240
  %248 = ashr i32 %243, 1
  %249 = add nuw nsw i32 %241, 4
  %250 = ashr i32 %1, %249
  %251 = sub nsw i32 0, %248
  %252 = shl i32 8, %241
  br label %253

253:                                              ; preds = %247, %253
  %254 = phi i32 [ 0, %247 ], [ %257, %253 ]
  %255 = mul nsw i32 %254, %243
  %256 = sub nsw i32 %219, %255
  call fastcc void @imdct_step3_inner_r_loop(i32 noundef %250, ptr noundef %0, i32 noundef %256, i32 noundef %251, ptr noundef nonnull %28, i32 noundef %252)
  %257 = add nuw nsw i32 %254, 1
  %258 = icmp eq i32 %257, %245
  br i1 %258, label %234, label %253, !llvm.loop !308

259:                                              ; preds = %382, %261
  %260 = icmp eq i32 %266, %238
  br i1 %260, label %387, label %261, !llvm.loop !309

261:                                              ; preds = %236, %259
  %262 = phi i32 [ %266, %259 ], [ %237, %236 ]
  %263 = shl i32 8, %262
  %264 = add nuw nsw i32 %262, 6
  %265 = ashr i32 %1, %264
  %266 = add nuw nsw i32 %262, 1
  %267 = shl i32 2, %262
  %268 = icmp sgt i32 %265, 0
  br i1 %268, label %269, label %259

269:                                              ; preds = %261
  %270 = add nuw nsw i32 %262, 2
  %271 = ashr i32 %1, %270
  %272 = ashr i32 %271, 1
  %273 = or i32 %263, 1
  %274 = shl i32 16, %262
  %275 = or i32 %274, 1
  %276 = mul nsw i32 %263, 3
  %277 = or i32 %276, 1
  %278 = icmp sgt i32 %267, 0
  %279 = sub nsw i32 0, %272
  %280 = sub i32 0, %271
  %281 = shl i32 32, %262
  br label %282

282:                                              ; preds = %269, %382
  %283 = phi ptr [ %28, %269 ], [ %383, %382 ]
  %284 = phi i32 [ %219, %269 ], [ %384, %382 ]
  %285 = phi i32 [ %265, %269 ], [ %385, %382 ]
  %286 = load float, ptr %283, align 4, !tbaa !136
  %287 = getelementptr inbounds float, ptr %283, i32 1
  %288 = load float, ptr %287, align 4, !tbaa !136
  %289 = getelementptr inbounds float, ptr %283, i32 %263
  %290 = load float, ptr %289, align 4, !tbaa !136
  %291 = getelementptr inbounds float, ptr %283, i32 %273
  %292 = load float, ptr %291, align 4, !tbaa !136
  %293 = getelementptr inbounds float, ptr %283, i32 %274
  %294 = load float, ptr %293, align 4, !tbaa !136
  %295 = getelementptr inbounds float, ptr %283, i32 %275
  %296 = load float, ptr %295, align 4, !tbaa !136
  %297 = getelementptr inbounds float, ptr %283, i32 %276
  %298 = load float, ptr %297, align 4, !tbaa !136
  %299 = getelementptr inbounds float, ptr %283, i32 %277
  %300 = load float, ptr %299, align 4, !tbaa !136
  br i1 %278, label %301, label %382

301:                                              ; preds = %282
  %302 = getelementptr inbounds float, ptr %0, i32 %284
  %303 = getelementptr inbounds float, ptr %302, i32 %279
  br label %304

304:                                              ; preds = %304, %301
  %305 = phi ptr [ %303, %301 ], [ %379, %304 ]
  %306 = phi ptr [ %302, %301 ], [ %378, %304 ]
  %307 = phi i32 [ %267, %301 ], [ %380, %304 ]
  %308 = load float, ptr %306, align 4, !tbaa !136
  %309 = load float, ptr %305, align 4, !tbaa !136
  %310 = fsub float %308, %309
  %311 = getelementptr inbounds float, ptr %306, i32 -1
  %312 = load float, ptr %311, align 4, !tbaa !136
  %313 = getelementptr inbounds float, ptr %305, i32 -1
  %314 = load float, ptr %313, align 4, !tbaa !136
  %315 = fsub float %312, %314
  %316 = fadd float %308, %309
  store float %316, ptr %306, align 4, !tbaa !136
  %317 = load float, ptr %313, align 4, !tbaa !136
  %318 = fadd float %312, %317
  store float %318, ptr %311, align 4, !tbaa !136
  %319 = fneg float %315
  %320 = fmul float %288, %319
  %321 = call float @llvm.fmuladd.f32(float %310, float %286, float %320)
  store float %321, ptr %305, align 4, !tbaa !136
  %322 = fmul float %288, %310
  %323 = call float @llvm.fmuladd.f32(float %315, float %286, float %322)
  store float %323, ptr %313, align 4, !tbaa !136
  %324 = getelementptr inbounds float, ptr %306, i32 -2
  %325 = load float, ptr %324, align 4, !tbaa !136
  %326 = getelementptr inbounds float, ptr %305, i32 -2
  %327 = load float, ptr %326, align 4, !tbaa !136
  %328 = fsub float %325, %327
  %329 = getelementptr inbounds float, ptr %306, i32 -3
  %330 = load float, ptr %329, align 4, !tbaa !136
  %331 = getelementptr inbounds float, ptr %305, i32 -3
  %332 = load float, ptr %331, align 4, !tbaa !136
  %333 = fsub float %330, %332
  %334 = fadd float %325, %327
  store float %334, ptr %324, align 4, !tbaa !136
  %335 = load float, ptr %331, align 4, !tbaa !136
  %336 = fadd float %330, %335
  store float %336, ptr %329, align 4, !tbaa !136
  %337 = fneg float %333
  %338 = fmul float %292, %337
  %339 = call float @llvm.fmuladd.f32(float %328, float %290, float %338)
  store float %339, ptr %326, align 4, !tbaa !136
  %340 = fmul float %292, %328
  %341 = call float @llvm.fmuladd.f32(float %333, float %290, float %340)
  store float %341, ptr %331, align 4, !tbaa !136
  %342 = getelementptr inbounds float, ptr %306, i32 -4
  %343 = load float, ptr %342, align 4, !tbaa !136
  %344 = getelementptr inbounds float, ptr %305, i32 -4
  %345 = load float, ptr %344, align 4, !tbaa !136
  %346 = fsub float %343, %345
  %347 = getelementptr inbounds float, ptr %306, i32 -5
  %348 = load float, ptr %347, align 4, !tbaa !136
  %349 = getelementptr inbounds float, ptr %305, i32 -5
  %350 = load float, ptr %349, align 4, !tbaa !136
  %351 = fsub float %348, %350
  %352 = fadd float %343, %345
  store float %352, ptr %342, align 4, !tbaa !136
  %353 = load float, ptr %349, align 4, !tbaa !136
  %354 = fadd float %348, %353
  store float %354, ptr %347, align 4, !tbaa !136
  %355 = fneg float %351
  %356 = fmul float %296, %355
  %357 = call float @llvm.fmuladd.f32(float %346, float %294, float %356)
  store float %357, ptr %344, align 4, !tbaa !136
  %358 = fmul float %296, %346
  %359 = call float @llvm.fmuladd.f32(float %351, float %294, float %358)
  store float %359, ptr %349, align 4, !tbaa !136
  %360 = getelementptr inbounds float, ptr %306, i32 -6
  %361 = load float, ptr %360, align 4, !tbaa !136
  %362 = getelementptr inbounds float, ptr %305, i32 -6
  %363 = load float, ptr %362, align 4, !tbaa !136
  %364 = fsub float %361, %363
  %365 = getelementptr inbounds float, ptr %306, i32 -7
  %366 = load float, ptr %365, align 4, !tbaa !136
  %367 = getelementptr inbounds float, ptr %305, i32 -7
  %368 = load float, ptr %367, align 4, !tbaa !136
  %369 = fsub float %366, %368
  %370 = fadd float %361, %363
  store float %370, ptr %360, align 4, !tbaa !136
  %371 = load float, ptr %367, align 4, !tbaa !136
  %372 = fadd float %366, %371
  store float %372, ptr %365, align 4, !tbaa !136
  %373 = fneg float %369
  %374 = fmul float %300, %373
  %375 = call float @llvm.fmuladd.f32(float %364, float %298, float %374)
  store float %375, ptr %362, align 4, !tbaa !136
  %376 = fmul float %300, %364
  %377 = call float @llvm.fmuladd.f32(float %369, float %298, float %376)
  store float %377, ptr %367, align 4, !tbaa !136
  %378 = getelementptr inbounds float, ptr %306, i32 %280
  %379 = getelementptr inbounds float, ptr %305, i32 %280
  %380 = add nsw i32 %307, -1
  %381 = icmp sgt i32 %307, 1
  br i1 %381, label %304, label %382, !llvm.loop !310

382:                                              ; preds = %304, %282
  %383 = getelementptr inbounds float, ptr %283, i32 %281
  %384 = add nsw i32 %284, -8
  %385 = add nsw i32 %285, -1
  %386 = icmp sgt i32 %285, 1
  br i1 %386, label %282, label %259, !llvm.loop !311

387:                                              ; preds = %259, %236
  %388 = getelementptr inbounds float, ptr %28, i32 %7
  %389 = load float, ptr %388, align 4, !tbaa !136
  %390 = getelementptr inbounds float, ptr %0, i32 %219
  %391 = mul nsw i32 %222, -16
  %392 = getelementptr inbounds float, ptr %390, i32 %391
  %393 = icmp sgt i32 %1, 31
  br i1 %393, label %394, label %488

394:                                              ; preds = %387
  %395 = fneg float %389
  br label %396

396:                                              ; preds = %396, %394
  %397 = phi ptr [ %390, %394 ], [ %486, %396 ]
  %398 = load float, ptr %397, align 4, !tbaa !136
  %399 = getelementptr inbounds float, ptr %397, i32 -8
  %400 = load float, ptr %399, align 4, !tbaa !136
  %401 = fsub float %398, %400
  %402 = getelementptr inbounds float, ptr %397, i32 -1
  %403 = load float, ptr %402, align 4, !tbaa !136
  %404 = getelementptr inbounds float, ptr %397, i32 -9
  %405 = load float, ptr %404, align 4, !tbaa !136
  %406 = fsub float %403, %405
  %407 = getelementptr inbounds float, ptr %397, i32 -2
  %408 = load float, ptr %407, align 4, !tbaa !136
  %409 = getelementptr inbounds float, ptr %397, i32 -10
  %410 = load float, ptr %409, align 4, !tbaa !136
  %411 = fsub float %408, %410
  %412 = getelementptr inbounds float, ptr %397, i32 -3
  %413 = load float, ptr %412, align 4, !tbaa !136
  %414 = getelementptr inbounds float, ptr %397, i32 -11
  %415 = load float, ptr %414, align 4, !tbaa !136
  %416 = fsub float %413, %415
  %417 = fadd float %398, %400
  store float %417, ptr %397, align 4, !tbaa !136
  %418 = fadd float %403, %405
  store float %418, ptr %402, align 4, !tbaa !136
  %419 = fadd float %408, %410
  store float %419, ptr %407, align 4, !tbaa !136
  %420 = fadd float %413, %415
  store float %420, ptr %412, align 4, !tbaa !136
  store float %401, ptr %399, align 4, !tbaa !136
  store float %406, ptr %404, align 4, !tbaa !136
  %421 = fadd float %411, %416
  %422 = fmul float %389, %421
  store float %422, ptr %409, align 4, !tbaa !136
  %423 = fsub float %416, %411
  %424 = fmul float %389, %423
  store float %424, ptr %414, align 4, !tbaa !136
  %425 = getelementptr inbounds float, ptr %397, i32 -4
  %426 = load float, ptr %425, align 4, !tbaa !136
  %427 = getelementptr inbounds float, ptr %397, i32 -12
  %428 = load float, ptr %427, align 4, !tbaa !136
  %429 = fsub float %426, %428
  %430 = getelementptr inbounds float, ptr %397, i32 -5
  %431 = load float, ptr %430, align 4, !tbaa !136
  %432 = getelementptr inbounds float, ptr %397, i32 -13
  %433 = load float, ptr %432, align 4, !tbaa !136
  %434 = fsub float %431, %433
  %435 = getelementptr inbounds float, ptr %397, i32 -6
  %436 = load float, ptr %435, align 4, !tbaa !136
  %437 = getelementptr inbounds float, ptr %397, i32 -14
  %438 = load float, ptr %437, align 4, !tbaa !136
  %439 = fsub float %436, %438
  %440 = getelementptr inbounds float, ptr %397, i32 -7
  %441 = load float, ptr %440, align 4, !tbaa !136
  %442 = getelementptr inbounds float, ptr %397, i32 -15
  %443 = load float, ptr %442, align 4, !tbaa !136
  %444 = fsub float %441, %443
  %445 = fadd float %426, %428
  store float %445, ptr %425, align 4, !tbaa !136
  %446 = fadd float %431, %433
  store float %446, ptr %430, align 4, !tbaa !136
  %447 = fadd float %436, %438
  store float %447, ptr %435, align 4, !tbaa !136
  %448 = fadd float %441, %443
  store float %448, ptr %440, align 4, !tbaa !136
  store float %434, ptr %427, align 4, !tbaa !136
  %449 = fneg float %429
  store float %449, ptr %432, align 4, !tbaa !136
  %450 = fsub float %444, %439
  %451 = fmul float %389, %450
  store float %451, ptr %437, align 4, !tbaa !136
  %452 = fadd float %439, %444
  %453 = fmul float %452, %395
  store float %453, ptr %442, align 4, !tbaa !136
  %454 = fsub float %417, %445
  %455 = fadd float %417, %445
  %456 = fadd float %419, %447
  %457 = fsub float %419, %447
  %458 = fadd float %455, %456
  store float %458, ptr %397, align 4, !tbaa !136
  %459 = fsub float %455, %456
  store float %459, ptr %407, align 4, !tbaa !136
  %460 = fsub float %420, %448
  %461 = fadd float %454, %460
  store float %461, ptr %425, align 4, !tbaa !136
  %462 = fsub float %454, %460
  store float %462, ptr %435, align 4, !tbaa !136
  %463 = fsub float %418, %446
  %464 = fadd float %418, %446
  %465 = fadd float %420, %448
  %466 = fadd float %464, %465
  store float %466, ptr %402, align 4, !tbaa !136
  %467 = fsub float %464, %465
  store float %467, ptr %412, align 4, !tbaa !136
  %468 = fsub float %463, %457
  store float %468, ptr %430, align 4, !tbaa !136
  %469 = fadd float %463, %457
  store float %469, ptr %440, align 4, !tbaa !136
  %470 = fsub float %401, %434
  %471 = fadd float %401, %434
  %472 = fadd float %422, %451
  %473 = fsub float %422, %451
  %474 = fadd float %471, %472
  store float %474, ptr %399, align 4, !tbaa !136
  %475 = fsub float %471, %472
  store float %475, ptr %409, align 4, !tbaa !136
  %476 = fsub float %424, %453
  %477 = fadd float %470, %476
  store float %477, ptr %427, align 4, !tbaa !136
  %478 = fsub float %470, %476
  store float %478, ptr %437, align 4, !tbaa !136
  %479 = fadd float %406, %429
  %480 = fsub float %406, %429
  %481 = fadd float %424, %453
  %482 = fadd float %480, %481
  store float %482, ptr %404, align 4, !tbaa !136
  %483 = fsub float %480, %481
  store float %483, ptr %414, align 4, !tbaa !136
  %484 = fsub float %479, %473
  store float %484, ptr %432, align 4, !tbaa !136
  %485 = fadd float %479, %473
  store float %485, ptr %442, align 4, !tbaa !136
  %486 = getelementptr inbounds float, ptr %397, i32 -16
  %487 = icmp ugt ptr %486, %392
  br i1 %487, label %396, label %488, !llvm.loop !312

488:                                              ; preds = %396, %387
  %489 = add nsw i32 %5, -4
  %490 = icmp slt i32 %1, 16
  br i1 %490, label %538, label %491

491:                                              ; preds = %488
  %492 = getelementptr inbounds float, ptr %26, i32 %489
  %493 = add nsw i32 %6, -4
  %494 = getelementptr inbounds float, ptr %26, i32 %493
  %495 = getelementptr inbounds %struct.stb_vorbis, ptr %2, i32 0, i32 48, i32 %3
  %496 = load ptr, ptr %495, align 4, !tbaa !17
  br label %497

497:                                              ; preds = %491, %497
  %498 = phi ptr [ %535, %497 ], [ %492, %491 ]
  %499 = phi ptr [ %534, %497 ], [ %494, %491 ]
  %500 = phi ptr [ %536, %497 ], [ %496, %491 ]
  %501 = load i16, ptr %500, align 2, !tbaa !114
  %502 = zext i16 %501 to i32
  %503 = getelementptr inbounds float, ptr %0, i32 %502
  %504 = load float, ptr %503, align 4, !tbaa !136
  %505 = getelementptr inbounds float, ptr %498, i32 3
  store float %504, ptr %505, align 4, !tbaa !136
  %506 = add nuw nsw i32 %502, 1
  %507 = getelementptr inbounds float, ptr %0, i32 %506
  %508 = load float, ptr %507, align 4, !tbaa !136
  %509 = getelementptr inbounds float, ptr %498, i32 2
  store float %508, ptr %509, align 4, !tbaa !136
  %510 = add nuw nsw i32 %502, 2
  %511 = getelementptr inbounds float, ptr %0, i32 %510
  %512 = load float, ptr %511, align 4, !tbaa !136
  %513 = getelementptr inbounds float, ptr %499, i32 3
  store float %512, ptr %513, align 4, !tbaa !136
  %514 = add nuw nsw i32 %502, 3
  %515 = getelementptr inbounds float, ptr %0, i32 %514
  %516 = load float, ptr %515, align 4, !tbaa !136
  %517 = getelementptr inbounds float, ptr %499, i32 2
  store float %516, ptr %517, align 4, !tbaa !136
  %518 = getelementptr inbounds i16, ptr %500, i32 1
  %519 = load i16, ptr %518, align 2, !tbaa !114
  %520 = zext i16 %519 to i32
  %521 = getelementptr inbounds float, ptr %0, i32 %520
  %522 = load float, ptr %521, align 4, !tbaa !136
  %523 = getelementptr inbounds float, ptr %498, i32 1
  store float %522, ptr %523, align 4, !tbaa !136
  %524 = add nuw nsw i32 %520, 1
  %525 = getelementptr inbounds float, ptr %0, i32 %524
  %526 = load float, ptr %525, align 4, !tbaa !136
  store float %526, ptr %498, align 4, !tbaa !136
  %527 = add nuw nsw i32 %520, 2
  %528 = getelementptr inbounds float, ptr %0, i32 %527
  %529 = load float, ptr %528, align 4, !tbaa !136
  %530 = getelementptr inbounds float, ptr %499, i32 1
  store float %529, ptr %530, align 4, !tbaa !136
  %531 = add nuw nsw i32 %520, 3
  %532 = getelementptr inbounds float, ptr %0, i32 %531
  %533 = load float, ptr %532, align 4, !tbaa !136
  store float %533, ptr %499, align 4, !tbaa !136
  %534 = getelementptr inbounds float, ptr %499, i32 -4
  %535 = getelementptr inbounds float, ptr %498, i32 -4
  %536 = getelementptr inbounds i16, ptr %500, i32 2
  %537 = icmp ult ptr %534, %26
  br i1 %537, label %538, label %497, !llvm.loop !313

538:                                              ; preds = %497, %488
  %539 = getelementptr inbounds float, ptr %26, i32 %5
  %540 = getelementptr inbounds float, ptr %539, i32 -4
  %541 = icmp ult ptr %26, %540
  br i1 %541, label %542, label %601

542:                                              ; preds = %538
  %543 = getelementptr inbounds %struct.stb_vorbis, ptr %2, i32 0, i32 46, i32 %3
  %544 = load ptr, ptr %543, align 4, !tbaa !17
  br label %545

545:                                              ; preds = %542, %545
  %546 = phi ptr [ %599, %545 ], [ %540, %542 ]
  %547 = phi ptr [ %546, %545 ], [ %539, %542 ]
  %548 = phi ptr [ %598, %545 ], [ %26, %542 ]
  %549 = phi ptr [ %597, %545 ], [ %544, %542 ]
  %550 = load float, ptr %548, align 4, !tbaa !136
  %551 = getelementptr inbounds float, ptr %547, i32 -2
  %552 = load float, ptr %551, align 4, !tbaa !136
  %553 = fsub float %550, %552
  %554 = getelementptr inbounds float, ptr %548, i32 1
  %555 = load float, ptr %554, align 4, !tbaa !136
  %556 = getelementptr inbounds float, ptr %547, i32 -1
  %557 = load float, ptr %556, align 4, !tbaa !136
  %558 = fadd float %555, %557
  %559 = getelementptr inbounds float, ptr %549, i32 1
  %560 = load float, ptr %559, align 4, !tbaa !136
  %561 = load float, ptr %549, align 4, !tbaa !136
  %562 = fmul float %558, %561
  %563 = call float @llvm.fmuladd.f32(float %560, float %553, float %562)
  %564 = fneg float %561
  %565 = fmul float %553, %564
  %566 = call float @llvm.fmuladd.f32(float %560, float %558, float %565)
  %567 = fadd float %550, %552
  %568 = fsub float %555, %557
  %569 = fadd float %567, %563
  store float %569, ptr %548, align 4, !tbaa !136
  %570 = fadd float %568, %566
  store float %570, ptr %554, align 4, !tbaa !136
  %571 = fsub float %567, %563
  store float %571, ptr %551, align 4, !tbaa !136
  %572 = fsub float %566, %568
  store float %572, ptr %556, align 4, !tbaa !136
  %573 = getelementptr inbounds float, ptr %548, i32 2
  %574 = load float, ptr %573, align 4, !tbaa !136
  %575 = load float, ptr %546, align 4, !tbaa !136
  %576 = fsub float %574, %575
  %577 = getelementptr inbounds float, ptr %548, i32 3
  %578 = load float, ptr %577, align 4, !tbaa !136
  %579 = getelementptr inbounds float, ptr %547, i32 -3
  %580 = load float, ptr %579, align 4, !tbaa !136
  %581 = fadd float %578, %580
  %582 = getelementptr inbounds float, ptr %549, i32 3
  %583 = load float, ptr %582, align 4, !tbaa !136
  %584 = getelementptr inbounds float, ptr %549, i32 2
  %585 = load float, ptr %584, align 4, !tbaa !136
  %586 = fmul float %581, %585
  %587 = call float @llvm.fmuladd.f32(float %583, float %576, float %586)
  %588 = fneg float %585
  %589 = fmul float %576, %588
  %590 = call float @llvm.fmuladd.f32(float %583, float %581, float %589)
  %591 = fadd float %574, %575
  %592 = fsub float %578, %580
  %593 = fadd float %591, %587
  store float %593, ptr %573, align 4, !tbaa !136
  %594 = fadd float %592, %590
  store float %594, ptr %577, align 4, !tbaa !136
  %595 = fsub float %591, %587
  store float %595, ptr %546, align 4, !tbaa !136
  %596 = fsub float %590, %592
  store float %596, ptr %579, align 4, !tbaa !136
  %597 = getelementptr inbounds float, ptr %549, i32 4
  %598 = getelementptr inbounds float, ptr %548, i32 4
  %599 = getelementptr inbounds float, ptr %546, i32 -4
  %600 = icmp ult ptr %598, %599
  br i1 %600, label %545, label %601, !llvm.loop !314

601:                                              ; preds = %545, %538
  %602 = getelementptr inbounds float, ptr %539, i32 -8
  %603 = icmp ult ptr %602, %26
  br i1 %603, label %696, label %604

604:                                              ; preds = %601
  %605 = add nsw i32 %1, -4
  %606 = getelementptr inbounds float, ptr %0, i32 %605
  %607 = getelementptr inbounds float, ptr %0, i32 %489
  %608 = getelementptr inbounds %struct.stb_vorbis, ptr %2, i32 0, i32 45, i32 %3
  %609 = load ptr, ptr %608, align 4, !tbaa !17
  %610 = getelementptr inbounds float, ptr %609, i32 %5
  br label %611

611:                                              ; preds = %604, %611
  %612 = phi ptr [ %694, %611 ], [ %602, %604 ]
  %613 = phi ptr [ %612, %611 ], [ %539, %604 ]
  %614 = phi ptr [ %619, %611 ], [ %610, %604 ]
  %615 = phi ptr [ %693, %611 ], [ %606, %604 ]
  %616 = phi ptr [ %691, %611 ], [ %31, %604 ]
  %617 = phi ptr [ %692, %611 ], [ %607, %604 ]
  %618 = phi ptr [ %690, %611 ], [ %0, %604 ]
  %619 = getelementptr inbounds float, ptr %614, i32 -8
  %620 = getelementptr inbounds float, ptr %613, i32 -2
  %621 = load float, ptr %620, align 4, !tbaa !136
  %622 = getelementptr inbounds float, ptr %614, i32 -1
  %623 = load float, ptr %622, align 4, !tbaa !136
  %624 = getelementptr inbounds float, ptr %613, i32 -1
  %625 = load float, ptr %624, align 4, !tbaa !136
  %626 = getelementptr inbounds float, ptr %614, i32 -2
  %627 = load float, ptr %626, align 4, !tbaa !136
  %628 = fneg float %625
  %629 = fmul float %627, %628
  %630 = call float @llvm.fmuladd.f32(float %621, float %623, float %629)
  %631 = fneg float %621
  %632 = fmul float %623, %628
  %633 = call float @llvm.fmuladd.f32(float %631, float %627, float %632)
  store float %630, ptr %618, align 4, !tbaa !136
  %634 = fneg float %630
  %635 = getelementptr inbounds float, ptr %617, i32 3
  store float %634, ptr %635, align 4, !tbaa !136
  store float %633, ptr %616, align 4, !tbaa !136
  %636 = getelementptr inbounds float, ptr %615, i32 3
  store float %633, ptr %636, align 4, !tbaa !136
  %637 = getelementptr inbounds float, ptr %613, i32 -4
  %638 = load float, ptr %637, align 4, !tbaa !136
  %639 = getelementptr inbounds float, ptr %614, i32 -3
  %640 = load float, ptr %639, align 4, !tbaa !136
  %641 = getelementptr inbounds float, ptr %613, i32 -3
  %642 = load float, ptr %641, align 4, !tbaa !136
  %643 = getelementptr inbounds float, ptr %614, i32 -4
  %644 = load float, ptr %643, align 4, !tbaa !136
  %645 = fneg float %642
  %646 = fmul float %644, %645
  %647 = call float @llvm.fmuladd.f32(float %638, float %640, float %646)
  %648 = fneg float %638
  %649 = fmul float %640, %645
  %650 = call float @llvm.fmuladd.f32(float %648, float %644, float %649)
  %651 = getelementptr inbounds float, ptr %618, i32 1
  store float %647, ptr %651, align 4, !tbaa !136
  %652 = fneg float %647
  %653 = getelementptr inbounds float, ptr %617, i32 2
  store float %652, ptr %653, align 4, !tbaa !136
  %654 = getelementptr inbounds float, ptr %616, i32 1
  store float %650, ptr %654, align 4, !tbaa !136
  %655 = getelementptr inbounds float, ptr %615, i32 2
  store float %650, ptr %655, align 4, !tbaa !136
  %656 = getelementptr inbounds float, ptr %613, i32 -6
  %657 = load float, ptr %656, align 4, !tbaa !136
  %658 = getelementptr inbounds float, ptr %614, i32 -5
  %659 = load float, ptr %658, align 4, !tbaa !136
  %660 = getelementptr inbounds float, ptr %613, i32 -5
  %661 = load float, ptr %660, align 4, !tbaa !136
  %662 = getelementptr inbounds float, ptr %614, i32 -6
  %663 = load float, ptr %662, align 4, !tbaa !136
  %664 = fneg float %661
  %665 = fmul float %663, %664
  %666 = call float @llvm.fmuladd.f32(float %657, float %659, float %665)
  %667 = fneg float %657
  %668 = fmul float %659, %664
  %669 = call float @llvm.fmuladd.f32(float %667, float %663, float %668)
  %670 = getelementptr inbounds float, ptr %618, i32 2
  store float %666, ptr %670, align 4, !tbaa !136
  %671 = fneg float %666
  %672 = getelementptr inbounds float, ptr %617, i32 1
  store float %671, ptr %672, align 4, !tbaa !136
  %673 = getelementptr inbounds float, ptr %616, i32 2
  store float %669, ptr %673, align 4, !tbaa !136
  %674 = getelementptr inbounds float, ptr %615, i32 1
  store float %669, ptr %674, align 4, !tbaa !136
  %675 = load float, ptr %612, align 4, !tbaa !136
  %676 = getelementptr inbounds float, ptr %614, i32 -7
  %677 = load float, ptr %676, align 4, !tbaa !136
  %678 = getelementptr inbounds float, ptr %613, i32 -7
  %679 = load float, ptr %678, align 4, !tbaa !136
  %680 = load float, ptr %619, align 4, !tbaa !136
  %681 = fneg float %679
  %682 = fmul float %680, %681
  %683 = call float @llvm.fmuladd.f32(float %675, float %677, float %682)
  %684 = fneg float %675
  %685 = fmul float %677, %681
  %686 = call float @llvm.fmuladd.f32(float %684, float %680, float %685)
  %687 = getelementptr inbounds float, ptr %618, i32 3
  store float %683, ptr %687, align 4, !tbaa !136
  %688 = fneg float %683
  store float %688, ptr %617, align 4, !tbaa !136
  %689 = getelementptr inbounds float, ptr %616, i32 3
  store float %686, ptr %689, align 4, !tbaa !136
  store float %686, ptr %615, align 4, !tbaa !136
  %690 = getelementptr inbounds float, ptr %618, i32 4
  %691 = getelementptr inbounds float, ptr %616, i32 4
  %692 = getelementptr inbounds float, ptr %617, i32 -4
  %693 = getelementptr inbounds float, ptr %615, i32 -4
  %694 = getelementptr inbounds float, ptr %612, i32 -8
  %695 = icmp ult ptr %694, %26
  br i1 %695, label %696, label %611, !llvm.loop !315

696:                                              ; preds = %611, %601
  store i32 %9, ptr %8, align 4, !tbaa !127
  ret void
}

; Function Attrs: mustprogress nofree nounwind willreturn
define internal fastcc ptr @setup_temp_malloc(ptr nocapture noundef %0, i32 noundef %1) unnamed_addr #16 {
  %3 = add nsw i32 %1, 7
  %4 = and i32 %3, -8
  %5 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 16
  %6 = load ptr, ptr %5, align 4, !tbaa !6
  %7 = icmp eq ptr %6, null
  br i1 %7, label %17, label %8

8:                                                ; preds = %2
  %9 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 18
  %10 = load i32, ptr %9, align 4, !tbaa !127
  %11 = sub nsw i32 %10, %4
  %12 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 17
  %13 = load i32, ptr %12, align 4, !tbaa !153
  %14 = icmp slt i32 %11, %13
  br i1 %14, label %19, label %15

15:                                               ; preds = %8
  store i32 %11, ptr %9, align 4, !tbaa !127
  %16 = getelementptr inbounds i8, ptr %6, i32 %11
  br label %19

17:                                               ; preds = %2
  %18 = tail call ptr @malloc(i32 noundef %4) #24
  br label %19

19:                                               ; preds = %8, %17, %15
  %20 = phi ptr [ %16, %15 ], [ %18, %17 ], [ null, %8 ]
  ret ptr %20
}

; Function Attrs: nounwind
define internal fastcc i32 @codebook_decode_deinterleave_repeat(ptr noundef %0, ptr nocapture noundef readonly %1, ptr nocapture noundef readonly %2, i32 noundef %3, ptr nocapture noundef %4, ptr nocapture noundef %5, i32 noundef %6, i32 noundef %7) unnamed_addr #0 {
  %9 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 6
  %10 = load i8, ptr %9, align 1, !tbaa !171
  %11 = icmp eq i8 %10, 0
  br i1 %11, label %36, label %12

12:                                               ; preds = %8
  %13 = load i32, ptr %1, align 4, !tbaa !165
  %14 = load i32, ptr %5, align 4, !tbaa !77
  %15 = load i32, ptr %4, align 4, !tbaa !77
  %16 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 60
  %17 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  %18 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  %19 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %20 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  %21 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %22 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %23 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  %24 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  %25 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  %26 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 2
  %27 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 8
  %28 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 15
  %29 = mul nsw i32 %6, %3
  %30 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 7
  %31 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 10
  %32 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 10
  %33 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  %34 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %35 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  br label %38

36:                                               ; preds = %8
  %37 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 21, ptr %37, align 4
  br label %203

38:                                               ; preds = %12, %197
  %39 = phi i32 [ %198, %197 ], [ %14, %12 ]
  %40 = phi i32 [ %199, %197 ], [ %13, %12 ]
  %41 = phi i32 [ %200, %197 ], [ %15, %12 ]
  %42 = phi i32 [ %201, %197 ], [ %7, %12 ]
  %43 = icmp sgt i32 %42, 0
  br i1 %43, label %44, label %202

44:                                               ; preds = %38
  %45 = load i32, ptr %16, align 4, !tbaa !100
  %46 = icmp slt i32 %45, 10
  br i1 %46, label %47, label %91

47:                                               ; preds = %44
  %48 = icmp eq i32 %45, 0
  br i1 %48, label %49, label %50

49:                                               ; preds = %47
  store i32 0, ptr %17, align 4, !tbaa !118
  br label %50

50:                                               ; preds = %49, %47
  br label %51

51:                                               ; preds = %50, %84
  %52 = load i32, ptr %19, align 4, !tbaa !97
  %53 = icmp eq i32 %52, 0
  br i1 %53, label %57, label %54

54:                                               ; preds = %51
  %55 = load i8, ptr %18, align 4, !tbaa !96
  %56 = icmp eq i8 %55, 0
  br i1 %56, label %91, label %57

57:                                               ; preds = %54, %51
  %58 = load i8, ptr %18, align 4, !tbaa !96
  %59 = icmp eq i8 %58, 0
  br i1 %59, label %60, label %64

60:                                               ; preds = %57
  br i1 %53, label %61, label %81

61:                                               ; preds = %60
  %62 = tail call fastcc i32 @next_segment(ptr noundef %0)
  %63 = icmp eq i32 %62, 0
  br i1 %63, label %81, label %64

64:                                               ; preds = %61, %57
  %65 = load i8, ptr %18, align 4, !tbaa !96
  %66 = icmp eq i8 %65, 0
  br i1 %66, label %67, label %68

67:                                               ; preds = %64
  tail call void @__assert_fail(ptr noundef nonnull @.str.7, ptr noundef nonnull @.str.1, i32 noundef 1569, ptr noundef nonnull @__func__.get8_packet_raw) #23
  br label %68

68:                                               ; preds = %67, %64
  %69 = load i8, ptr %18, align 4, !tbaa !96
  %70 = add i8 %69, -1
  store i8 %70, ptr %18, align 4, !tbaa !96
  %71 = load i32, ptr %20, align 4, !tbaa !98
  %72 = add nsw i32 %71, 1
  store i32 %72, ptr %20, align 4, !tbaa !98
  %73 = load ptr, ptr %21, align 4, !tbaa !94
  %74 = load ptr, ptr %22, align 4, !tbaa !95
  %75 = icmp ult ptr %73, %74
  br i1 %75, label %77, label %76

76:                                               ; preds = %68
  store i32 1, ptr %23, align 4, !tbaa !99
  br label %81

77:                                               ; preds = %68
  %78 = getelementptr inbounds i8, ptr %73, i32 1
  store ptr %78, ptr %21, align 4, !tbaa !94
  %79 = load i8, ptr %73, align 1, !tbaa !81
  %80 = zext i8 %79 to i32
  br label %81

81:                                               ; preds = %77, %76, %61, %60
  %82 = phi i32 [ -1, %60 ], [ -1, %61 ], [ 0, %76 ], [ %80, %77 ]
  %83 = icmp eq i32 %82, -1
  br i1 %83, label %91, label %84

84:                                               ; preds = %81
  %85 = load i32, ptr %16, align 4, !tbaa !100
  %86 = shl i32 %82, %85
  %87 = load i32, ptr %24, align 4, !tbaa !118
  %88 = add i32 %87, %86
  store i32 %88, ptr %24, align 4, !tbaa !118
  %89 = add nsw i32 %85, 8
  store i32 %89, ptr %16, align 4, !tbaa !100
  %90 = icmp slt i32 %85, 17
  br i1 %90, label %51, label %91, !llvm.loop !119

91:                                               ; preds = %84, %81, %54, %44
  %92 = load i32, ptr %25, align 4, !tbaa !118
  %93 = and i32 %92, 1023
  %94 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 12, i32 %93
  %95 = load i16, ptr %94, align 2, !tbaa !114
  %96 = icmp sgt i16 %95, -1
  br i1 %96, label %97, label %109

97:                                               ; preds = %91
  %98 = sext i16 %95 to i32
  %99 = load ptr, ptr %26, align 4, !tbaa !34
  %100 = getelementptr inbounds i8, ptr %99, i32 %98
  %101 = load i8, ptr %100, align 1, !tbaa !81
  %102 = zext i8 %101 to i32
  %103 = lshr i32 %92, %102
  store i32 %103, ptr %25, align 4, !tbaa !118
  %104 = load i32, ptr %16, align 4, !tbaa !100
  %105 = sub nsw i32 %104, %102
  %106 = tail call i32 @llvm.smax.i32(i32 %105, i32 0)
  %107 = icmp sgt i32 %105, -1
  %108 = select i1 %107, i32 %98, i32 -1
  store i32 %106, ptr %16, align 4, !tbaa !100
  br label %111

109:                                              ; preds = %91
  %110 = tail call fastcc i32 @codebook_decode_scalar_raw(ptr noundef %0, ptr noundef nonnull %1)
  br label %111

111:                                              ; preds = %109, %97
  %112 = phi i32 [ %108, %97 ], [ %110, %109 ]
  %113 = load i8, ptr %27, align 1, !tbaa !120
  %114 = icmp eq i8 %113, 0
  br i1 %114, label %119, label %115

115:                                              ; preds = %111
  %116 = load i32, ptr %28, align 4, !tbaa !170
  %117 = icmp slt i32 %112, %116
  br i1 %117, label %119, label %118

118:                                              ; preds = %115
  tail call void @__assert_fail(ptr noundef nonnull @.str.10, ptr noundef nonnull @.str.1, i32 noundef 1878, ptr noundef nonnull @__func__.codebook_decode_deinterleave_repeat) #23
  br label %119

119:                                              ; preds = %111, %115, %118
  %120 = icmp slt i32 %112, 0
  br i1 %120, label %121, label %128

121:                                              ; preds = %119
  %122 = load i8, ptr %33, align 4, !tbaa !96
  %123 = icmp eq i8 %122, 0
  br i1 %123, label %124, label %127

124:                                              ; preds = %121
  %125 = load i32, ptr %34, align 4, !tbaa !97
  %126 = icmp eq i32 %125, 0
  br i1 %126, label %127, label %197

127:                                              ; preds = %124, %121
  store i32 21, ptr %35, align 4
  br label %197

128:                                              ; preds = %119
  %129 = mul nsw i32 %39, %3
  %130 = add i32 %40, %129
  %131 = add i32 %130, %41
  %132 = icmp sgt i32 %131, %29
  %133 = sub i32 %29, %129
  %134 = add i32 %133, %41
  %135 = select i1 %132, i32 %134, i32 %40
  %136 = load i32, ptr %1, align 4, !tbaa !165
  %137 = mul nsw i32 %136, %112
  %138 = load i8, ptr %30, align 2, !tbaa !175
  %139 = icmp eq i8 %138, 0
  %140 = icmp sgt i32 %135, 0
  br i1 %139, label %144, label %141

141:                                              ; preds = %128
  br i1 %140, label %142, label %193

142:                                              ; preds = %141
  %143 = load ptr, ptr %31, align 4, !tbaa !35
  br label %145

144:                                              ; preds = %128
  br i1 %140, label %169, label %193

145:                                              ; preds = %142, %161
  %146 = phi i32 [ %41, %142 ], [ %166, %161 ]
  %147 = phi float [ 0.000000e+00, %142 ], [ %153, %161 ]
  %148 = phi i32 [ 0, %142 ], [ %167, %161 ]
  %149 = phi i32 [ %39, %142 ], [ %165, %161 ]
  %150 = add nsw i32 %148, %137
  %151 = getelementptr inbounds float, ptr %143, i32 %150
  %152 = load float, ptr %151, align 4, !tbaa !136
  %153 = fadd float %147, %152
  %154 = getelementptr inbounds ptr, ptr %2, i32 %146
  %155 = load ptr, ptr %154, align 4, !tbaa !17
  %156 = icmp eq ptr %155, null
  br i1 %156, label %161, label %157

157:                                              ; preds = %145
  %158 = getelementptr inbounds float, ptr %155, i32 %149
  %159 = load float, ptr %158, align 4, !tbaa !136
  %160 = fadd float %153, %159
  store float %160, ptr %158, align 4, !tbaa !136
  br label %161

161:                                              ; preds = %157, %145
  %162 = add nsw i32 %146, 1
  %163 = icmp eq i32 %162, %3
  %164 = zext i1 %163 to i32
  %165 = add nsw i32 %149, %164
  %166 = select i1 %163, i32 0, i32 %162
  %167 = add nuw nsw i32 %148, 1
  %168 = icmp eq i32 %167, %135
  br i1 %168, label %193, label %145, !llvm.loop !316

169:                                              ; preds = %144, %185
  %170 = phi i32 [ %190, %185 ], [ %41, %144 ]
  %171 = phi i32 [ %191, %185 ], [ 0, %144 ]
  %172 = phi i32 [ %189, %185 ], [ %39, %144 ]
  %173 = getelementptr inbounds ptr, ptr %2, i32 %170
  %174 = load ptr, ptr %173, align 4, !tbaa !17
  %175 = icmp eq ptr %174, null
  br i1 %175, label %185, label %176

176:                                              ; preds = %169
  %177 = load ptr, ptr %32, align 4, !tbaa !35
  %178 = add nsw i32 %171, %137
  %179 = getelementptr inbounds float, ptr %177, i32 %178
  %180 = load float, ptr %179, align 4, !tbaa !136
  %181 = fadd float %180, 0.000000e+00
  %182 = getelementptr inbounds float, ptr %174, i32 %172
  %183 = load float, ptr %182, align 4, !tbaa !136
  %184 = fadd float %183, %181
  store float %184, ptr %182, align 4, !tbaa !136
  br label %185

185:                                              ; preds = %176, %169
  %186 = add nsw i32 %170, 1
  %187 = icmp eq i32 %186, %3
  %188 = zext i1 %187 to i32
  %189 = add nsw i32 %172, %188
  %190 = select i1 %187, i32 0, i32 %186
  %191 = add nuw nsw i32 %171, 1
  %192 = icmp eq i32 %191, %135
  br i1 %192, label %193, label %169, !llvm.loop !317

193:                                              ; preds = %161, %185, %141, %144
  %194 = phi i32 [ %39, %144 ], [ %39, %141 ], [ %189, %185 ], [ %165, %161 ]
  %195 = phi i32 [ %41, %144 ], [ %41, %141 ], [ %190, %185 ], [ %166, %161 ]
  %196 = sub nsw i32 %42, %135
  br label %197

197:                                              ; preds = %124, %193, %127
  %198 = phi i32 [ %39, %127 ], [ %194, %193 ], [ %39, %124 ]
  %199 = phi i32 [ %40, %127 ], [ %135, %193 ], [ %40, %124 ]
  %200 = phi i32 [ %41, %127 ], [ %195, %193 ], [ %41, %124 ]
  %201 = phi i32 [ %42, %127 ], [ %196, %193 ], [ %42, %124 ]
  br i1 %120, label %203, label %38, !llvm.loop !318

202:                                              ; preds = %38
  store i32 %41, ptr %4, align 4, !tbaa !77
  store i32 %39, ptr %5, align 4, !tbaa !77
  br label %203

203:                                              ; preds = %197, %202, %36
  %204 = phi i32 [ 0, %36 ], [ 1, %202 ], [ 0, %197 ]
  ret i32 %204
}

; Function Attrs: nounwind
define internal fastcc i32 @codebook_decode_start(ptr noundef %0, ptr nocapture noundef readonly %1) unnamed_addr #0 {
  %3 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 6
  %4 = load i8, ptr %3, align 1, !tbaa !171
  %5 = icmp eq i8 %4, 0
  br i1 %5, label %104, label %6

6:                                                ; preds = %2
  %7 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 60
  %8 = load i32, ptr %7, align 4, !tbaa !100
  %9 = icmp slt i32 %8, 10
  br i1 %9, label %10, label %62

10:                                               ; preds = %6
  %11 = icmp eq i32 %8, 0
  br i1 %11, label %12, label %14

12:                                               ; preds = %10
  %13 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  store i32 0, ptr %13, align 4, !tbaa !118
  br label %14

14:                                               ; preds = %12, %10
  %15 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  %16 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %17 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  %18 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %19 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %20 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  %21 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  br label %22

22:                                               ; preds = %55, %14
  %23 = load i32, ptr %16, align 4, !tbaa !97
  %24 = icmp eq i32 %23, 0
  br i1 %24, label %28, label %25

25:                                               ; preds = %22
  %26 = load i8, ptr %15, align 4, !tbaa !96
  %27 = icmp eq i8 %26, 0
  br i1 %27, label %62, label %28

28:                                               ; preds = %25, %22
  %29 = load i8, ptr %15, align 4, !tbaa !96
  %30 = icmp eq i8 %29, 0
  br i1 %30, label %31, label %35

31:                                               ; preds = %28
  br i1 %24, label %32, label %52

32:                                               ; preds = %31
  %33 = tail call fastcc i32 @next_segment(ptr noundef %0)
  %34 = icmp eq i32 %33, 0
  br i1 %34, label %52, label %35

35:                                               ; preds = %32, %28
  %36 = load i8, ptr %15, align 4, !tbaa !96
  %37 = icmp eq i8 %36, 0
  br i1 %37, label %38, label %39

38:                                               ; preds = %35
  tail call void @__assert_fail(ptr noundef nonnull @.str.7, ptr noundef nonnull @.str.1, i32 noundef 1569, ptr noundef nonnull @__func__.get8_packet_raw) #23
  br label %39

39:                                               ; preds = %38, %35
  %40 = load i8, ptr %15, align 4, !tbaa !96
  %41 = add i8 %40, -1
  store i8 %41, ptr %15, align 4, !tbaa !96
  %42 = load i32, ptr %17, align 4, !tbaa !98
  %43 = add nsw i32 %42, 1
  store i32 %43, ptr %17, align 4, !tbaa !98
  %44 = load ptr, ptr %18, align 4, !tbaa !94
  %45 = load ptr, ptr %19, align 4, !tbaa !95
  %46 = icmp ult ptr %44, %45
  br i1 %46, label %48, label %47

47:                                               ; preds = %39
  store i32 1, ptr %20, align 4, !tbaa !99
  br label %52

48:                                               ; preds = %39
  %49 = getelementptr inbounds i8, ptr %44, i32 1
  store ptr %49, ptr %18, align 4, !tbaa !94
  %50 = load i8, ptr %44, align 1, !tbaa !81
  %51 = zext i8 %50 to i32
  br label %52

52:                                               ; preds = %48, %47, %32, %31
  %53 = phi i32 [ -1, %31 ], [ -1, %32 ], [ 0, %47 ], [ %51, %48 ]
  %54 = icmp eq i32 %53, -1
  br i1 %54, label %62, label %55

55:                                               ; preds = %52
  %56 = load i32, ptr %7, align 4, !tbaa !100
  %57 = shl i32 %53, %56
  %58 = load i32, ptr %21, align 4, !tbaa !118
  %59 = add i32 %58, %57
  store i32 %59, ptr %21, align 4, !tbaa !118
  %60 = add nsw i32 %56, 8
  store i32 %60, ptr %7, align 4, !tbaa !100
  %61 = icmp slt i32 %56, 17
  br i1 %61, label %22, label %62, !llvm.loop !119

62:                                               ; preds = %55, %52, %25, %6
  %63 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 59
  %64 = load i32, ptr %63, align 4, !tbaa !118
  %65 = and i32 %64, 1023
  %66 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 12, i32 %65
  %67 = load i16, ptr %66, align 2, !tbaa !114
  %68 = icmp sgt i16 %67, -1
  br i1 %68, label %69, label %82

69:                                               ; preds = %62
  %70 = sext i16 %67 to i32
  %71 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 2
  %72 = load ptr, ptr %71, align 4, !tbaa !34
  %73 = getelementptr inbounds i8, ptr %72, i32 %70
  %74 = load i8, ptr %73, align 1, !tbaa !81
  %75 = zext i8 %74 to i32
  %76 = lshr i32 %64, %75
  store i32 %76, ptr %63, align 4, !tbaa !118
  %77 = load i32, ptr %7, align 4, !tbaa !100
  %78 = sub nsw i32 %77, %75
  %79 = tail call i32 @llvm.smax.i32(i32 %78, i32 0)
  %80 = icmp sgt i32 %78, -1
  %81 = select i1 %80, i32 %70, i32 -1
  store i32 %79, ptr %7, align 4, !tbaa !100
  br label %84

82:                                               ; preds = %62
  %83 = tail call fastcc i32 @codebook_decode_scalar_raw(ptr noundef %0, ptr noundef %1)
  br label %84

84:                                               ; preds = %82, %69
  %85 = phi i32 [ %81, %69 ], [ %83, %82 ]
  %86 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 8
  %87 = load i8, ptr %86, align 1, !tbaa !120
  %88 = icmp eq i8 %87, 0
  br i1 %88, label %94, label %89

89:                                               ; preds = %84
  %90 = getelementptr inbounds %struct.Codebook, ptr %1, i32 0, i32 15
  %91 = load i32, ptr %90, align 4, !tbaa !170
  %92 = icmp slt i32 %85, %91
  br i1 %92, label %94, label %93

93:                                               ; preds = %89
  tail call void @__assert_fail(ptr noundef nonnull @.str.11, ptr noundef nonnull @.str.1, i32 noundef 1784, ptr noundef nonnull @__func__.codebook_decode_start) #23
  br label %94

94:                                               ; preds = %93, %89, %84
  %95 = icmp slt i32 %85, 0
  br i1 %95, label %96, label %107

96:                                               ; preds = %94
  %97 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  %98 = load i8, ptr %97, align 4, !tbaa !96
  %99 = icmp eq i8 %98, 0
  br i1 %99, label %100, label %104

100:                                              ; preds = %96
  %101 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %102 = load i32, ptr %101, align 4, !tbaa !97
  %103 = icmp eq i32 %102, 0
  br i1 %103, label %104, label %107

104:                                              ; preds = %96, %100, %2
  %105 = phi i32 [ -1, %2 ], [ %85, %100 ], [ %85, %96 ]
  %106 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 21, ptr %106, align 4
  br label %107

107:                                              ; preds = %104, %94, %100
  %108 = phi i32 [ %85, %100 ], [ %85, %94 ], [ %105, %104 ]
  ret i32 %108
}

; Function Attrs: mustprogress nocallback nofree nosync nounwind readnone speculatable willreturn
declare float @llvm.fmuladd.f32(float, float, float) #17

; Function Attrs: nounwind
define internal fastcc void @imdct_step3_iter0_loop(i32 noundef %0, ptr nocapture noundef %1, i32 noundef %2, i32 noundef %3, ptr nocapture noundef readonly %4) unnamed_addr #0 {
  %6 = getelementptr inbounds float, ptr %1, i32 %2
  %7 = getelementptr inbounds float, ptr %6, i32 %3
  %8 = and i32 %0, 3
  %9 = icmp eq i32 %8, 0
  br i1 %9, label %11, label %10

10:                                               ; preds = %5
  tail call void @__assert_fail(ptr noundef nonnull @.str.13, ptr noundef nonnull @.str.1, i32 noundef 2414, ptr noundef nonnull @__func__.imdct_step3_iter0_loop) #23
  br label %11

11:                                               ; preds = %5, %10
  %12 = icmp sgt i32 %0, 3
  br i1 %12, label %13, label %118

13:                                               ; preds = %11
  %14 = ashr i32 %0, 2
  br label %15

15:                                               ; preds = %13, %15
  %16 = phi ptr [ %113, %15 ], [ %4, %13 ]
  %17 = phi ptr [ %114, %15 ], [ %6, %13 ]
  %18 = phi i32 [ %116, %15 ], [ %14, %13 ]
  %19 = phi ptr [ %115, %15 ], [ %7, %13 ]
  %20 = load float, ptr %17, align 4, !tbaa !136
  %21 = load float, ptr %19, align 4, !tbaa !136
  %22 = fsub float %20, %21
  %23 = getelementptr inbounds float, ptr %17, i32 -1
  %24 = load float, ptr %23, align 4, !tbaa !136
  %25 = getelementptr inbounds float, ptr %19, i32 -1
  %26 = load float, ptr %25, align 4, !tbaa !136
  %27 = fsub float %24, %26
  %28 = fadd float %20, %21
  store float %28, ptr %17, align 4, !tbaa !136
  %29 = load float, ptr %25, align 4, !tbaa !136
  %30 = fadd float %24, %29
  store float %30, ptr %23, align 4, !tbaa !136
  %31 = load float, ptr %16, align 4, !tbaa !136
  %32 = getelementptr inbounds float, ptr %16, i32 1
  %33 = load float, ptr %32, align 4, !tbaa !136
  %34 = fneg float %27
  %35 = fmul float %33, %34
  %36 = tail call float @llvm.fmuladd.f32(float %22, float %31, float %35)
  store float %36, ptr %19, align 4, !tbaa !136
  %37 = load float, ptr %16, align 4, !tbaa !136
  %38 = load float, ptr %32, align 4, !tbaa !136
  %39 = fmul float %22, %38
  %40 = tail call float @llvm.fmuladd.f32(float %27, float %37, float %39)
  store float %40, ptr %25, align 4, !tbaa !136
  %41 = getelementptr inbounds float, ptr %16, i32 8
  %42 = getelementptr inbounds float, ptr %17, i32 -2
  %43 = load float, ptr %42, align 4, !tbaa !136
  %44 = getelementptr inbounds float, ptr %19, i32 -2
  %45 = load float, ptr %44, align 4, !tbaa !136
  %46 = fsub float %43, %45
  %47 = getelementptr inbounds float, ptr %17, i32 -3
  %48 = load float, ptr %47, align 4, !tbaa !136
  %49 = getelementptr inbounds float, ptr %19, i32 -3
  %50 = load float, ptr %49, align 4, !tbaa !136
  %51 = fsub float %48, %50
  %52 = fadd float %43, %45
  store float %52, ptr %42, align 4, !tbaa !136
  %53 = load float, ptr %49, align 4, !tbaa !136
  %54 = fadd float %48, %53
  store float %54, ptr %47, align 4, !tbaa !136
  %55 = load float, ptr %41, align 4, !tbaa !136
  %56 = getelementptr inbounds float, ptr %16, i32 9
  %57 = load float, ptr %56, align 4, !tbaa !136
  %58 = fneg float %51
  %59 = fmul float %57, %58
  %60 = tail call float @llvm.fmuladd.f32(float %46, float %55, float %59)
  store float %60, ptr %44, align 4, !tbaa !136
  %61 = load float, ptr %41, align 4, !tbaa !136
  %62 = load float, ptr %56, align 4, !tbaa !136
  %63 = fmul float %46, %62
  %64 = tail call float @llvm.fmuladd.f32(float %51, float %61, float %63)
  store float %64, ptr %49, align 4, !tbaa !136
  %65 = getelementptr inbounds float, ptr %16, i32 16
  %66 = getelementptr inbounds float, ptr %17, i32 -4
  %67 = load float, ptr %66, align 4, !tbaa !136
  %68 = getelementptr inbounds float, ptr %19, i32 -4
  %69 = load float, ptr %68, align 4, !tbaa !136
  %70 = fsub float %67, %69
  %71 = getelementptr inbounds float, ptr %17, i32 -5
  %72 = load float, ptr %71, align 4, !tbaa !136
  %73 = getelementptr inbounds float, ptr %19, i32 -5
  %74 = load float, ptr %73, align 4, !tbaa !136
  %75 = fsub float %72, %74
  %76 = fadd float %67, %69
  store float %76, ptr %66, align 4, !tbaa !136
  %77 = load float, ptr %73, align 4, !tbaa !136
  %78 = fadd float %72, %77
  store float %78, ptr %71, align 4, !tbaa !136
  %79 = load float, ptr %65, align 4, !tbaa !136
  %80 = getelementptr inbounds float, ptr %16, i32 17
  %81 = load float, ptr %80, align 4, !tbaa !136
  %82 = fneg float %75
  %83 = fmul float %81, %82
  %84 = tail call float @llvm.fmuladd.f32(float %70, float %79, float %83)
  store float %84, ptr %68, align 4, !tbaa !136
  %85 = load float, ptr %65, align 4, !tbaa !136
  %86 = load float, ptr %80, align 4, !tbaa !136
  %87 = fmul float %70, %86
  %88 = tail call float @llvm.fmuladd.f32(float %75, float %85, float %87)
  store float %88, ptr %73, align 4, !tbaa !136
  %89 = getelementptr inbounds float, ptr %16, i32 24
  %90 = getelementptr inbounds float, ptr %17, i32 -6
  %91 = load float, ptr %90, align 4, !tbaa !136
  %92 = getelementptr inbounds float, ptr %19, i32 -6
  %93 = load float, ptr %92, align 4, !tbaa !136
  %94 = fsub float %91, %93
  %95 = getelementptr inbounds float, ptr %17, i32 -7
  %96 = load float, ptr %95, align 4, !tbaa !136
  %97 = getelementptr inbounds float, ptr %19, i32 -7
  %98 = load float, ptr %97, align 4, !tbaa !136
  %99 = fsub float %96, %98
  %100 = fadd float %91, %93
  store float %100, ptr %90, align 4, !tbaa !136
  %101 = load float, ptr %97, align 4, !tbaa !136
  %102 = fadd float %96, %101
  store float %102, ptr %95, align 4, !tbaa !136
  %103 = load float, ptr %89, align 4, !tbaa !136
  %104 = getelementptr inbounds float, ptr %16, i32 25
  %105 = load float, ptr %104, align 4, !tbaa !136
  %106 = fneg float %99
  %107 = fmul float %105, %106
  %108 = tail call float @llvm.fmuladd.f32(float %94, float %103, float %107)
  store float %108, ptr %92, align 4, !tbaa !136
  %109 = load float, ptr %89, align 4, !tbaa !136
  %110 = load float, ptr %104, align 4, !tbaa !136
  %111 = fmul float %94, %110
  %112 = tail call float @llvm.fmuladd.f32(float %99, float %109, float %111)
  store float %112, ptr %97, align 4, !tbaa !136
  %113 = getelementptr inbounds float, ptr %16, i32 32
  %114 = getelementptr inbounds float, ptr %17, i32 -8
  %115 = getelementptr inbounds float, ptr %19, i32 -8
  %116 = add nsw i32 %18, -1
  %117 = icmp sgt i32 %18, 1
  br i1 %117, label %15, label %118, !llvm.loop !319

118:                                              ; preds = %15, %11
  ret void
}

; Function Attrs: nofree nosync nounwind
define internal fastcc void @imdct_step3_inner_r_loop(i32 noundef %0, ptr nocapture noundef %1, i32 noundef %2, i32 noundef %3, ptr nocapture noundef readonly %4, i32 noundef %5) unnamed_addr #6 {
  %7 = icmp sgt i32 %0, 3
  br i1 %7, label %8, label %115

8:                                                ; preds = %6
  %9 = ashr i32 %0, 2
  %10 = getelementptr inbounds float, ptr %1, i32 %2
  %11 = getelementptr inbounds float, ptr %10, i32 %3
  br label %12

12:                                               ; preds = %8, %12
  %13 = phi ptr [ %111, %12 ], [ %11, %8 ]
  %14 = phi ptr [ %110, %12 ], [ %10, %8 ]
  %15 = phi ptr [ %112, %12 ], [ %4, %8 ]
  %16 = phi i32 [ %113, %12 ], [ %9, %8 ]
  %17 = load float, ptr %14, align 4, !tbaa !136
  %18 = load float, ptr %13, align 4, !tbaa !136
  %19 = fsub float %17, %18
  %20 = getelementptr inbounds float, ptr %14, i32 -1
  %21 = load float, ptr %20, align 4, !tbaa !136
  %22 = getelementptr inbounds float, ptr %13, i32 -1
  %23 = load float, ptr %22, align 4, !tbaa !136
  %24 = fsub float %21, %23
  %25 = fadd float %17, %18
  store float %25, ptr %14, align 4, !tbaa !136
  %26 = load float, ptr %22, align 4, !tbaa !136
  %27 = fadd float %21, %26
  store float %27, ptr %20, align 4, !tbaa !136
  %28 = load float, ptr %15, align 4, !tbaa !136
  %29 = getelementptr inbounds float, ptr %15, i32 1
  %30 = load float, ptr %29, align 4, !tbaa !136
  %31 = fneg float %24
  %32 = fmul float %30, %31
  %33 = tail call float @llvm.fmuladd.f32(float %19, float %28, float %32)
  store float %33, ptr %13, align 4, !tbaa !136
  %34 = load float, ptr %15, align 4, !tbaa !136
  %35 = load float, ptr %29, align 4, !tbaa !136
  %36 = fmul float %19, %35
  %37 = tail call float @llvm.fmuladd.f32(float %24, float %34, float %36)
  store float %37, ptr %22, align 4, !tbaa !136
  %38 = getelementptr inbounds float, ptr %15, i32 %5
  %39 = getelementptr inbounds float, ptr %14, i32 -2
  %40 = load float, ptr %39, align 4, !tbaa !136
  %41 = getelementptr inbounds float, ptr %13, i32 -2
  %42 = load float, ptr %41, align 4, !tbaa !136
  %43 = fsub float %40, %42
  %44 = getelementptr inbounds float, ptr %14, i32 -3
  %45 = load float, ptr %44, align 4, !tbaa !136
  %46 = getelementptr inbounds float, ptr %13, i32 -3
  %47 = load float, ptr %46, align 4, !tbaa !136
  %48 = fsub float %45, %47
  %49 = fadd float %40, %42
  store float %49, ptr %39, align 4, !tbaa !136
  %50 = load float, ptr %46, align 4, !tbaa !136
  %51 = fadd float %45, %50
  store float %51, ptr %44, align 4, !tbaa !136
  %52 = load float, ptr %38, align 4, !tbaa !136
  %53 = getelementptr inbounds float, ptr %38, i32 1
  %54 = load float, ptr %53, align 4, !tbaa !136
  %55 = fneg float %48
  %56 = fmul float %54, %55
  %57 = tail call float @llvm.fmuladd.f32(float %43, float %52, float %56)
  store float %57, ptr %41, align 4, !tbaa !136
  %58 = load float, ptr %38, align 4, !tbaa !136
  %59 = load float, ptr %53, align 4, !tbaa !136
  %60 = fmul float %43, %59
  %61 = tail call float @llvm.fmuladd.f32(float %48, float %58, float %60)
  store float %61, ptr %46, align 4, !tbaa !136
  %62 = getelementptr inbounds float, ptr %38, i32 %5
  %63 = getelementptr inbounds float, ptr %14, i32 -4
  %64 = load float, ptr %63, align 4, !tbaa !136
  %65 = getelementptr inbounds float, ptr %13, i32 -4
  %66 = load float, ptr %65, align 4, !tbaa !136
  %67 = fsub float %64, %66
  %68 = getelementptr inbounds float, ptr %14, i32 -5
  %69 = load float, ptr %68, align 4, !tbaa !136
  %70 = getelementptr inbounds float, ptr %13, i32 -5
  %71 = load float, ptr %70, align 4, !tbaa !136
  %72 = fsub float %69, %71
  %73 = fadd float %64, %66
  store float %73, ptr %63, align 4, !tbaa !136
  %74 = load float, ptr %70, align 4, !tbaa !136
  %75 = fadd float %69, %74
  store float %75, ptr %68, align 4, !tbaa !136
  %76 = load float, ptr %62, align 4, !tbaa !136
  %77 = getelementptr inbounds float, ptr %62, i32 1
  %78 = load float, ptr %77, align 4, !tbaa !136
  %79 = fneg float %72
  %80 = fmul float %78, %79
  %81 = tail call float @llvm.fmuladd.f32(float %67, float %76, float %80)
  store float %81, ptr %65, align 4, !tbaa !136
  %82 = load float, ptr %62, align 4, !tbaa !136
  %83 = load float, ptr %77, align 4, !tbaa !136
  %84 = fmul float %67, %83
  %85 = tail call float @llvm.fmuladd.f32(float %72, float %82, float %84)
  store float %85, ptr %70, align 4, !tbaa !136
  %86 = getelementptr inbounds float, ptr %62, i32 %5
  %87 = getelementptr inbounds float, ptr %14, i32 -6
  %88 = load float, ptr %87, align 4, !tbaa !136
  %89 = getelementptr inbounds float, ptr %13, i32 -6
  %90 = load float, ptr %89, align 4, !tbaa !136
  %91 = fsub float %88, %90
  %92 = getelementptr inbounds float, ptr %14, i32 -7
  %93 = load float, ptr %92, align 4, !tbaa !136
  %94 = getelementptr inbounds float, ptr %13, i32 -7
  %95 = load float, ptr %94, align 4, !tbaa !136
  %96 = fsub float %93, %95
  %97 = fadd float %88, %90
  store float %97, ptr %87, align 4, !tbaa !136
  %98 = load float, ptr %94, align 4, !tbaa !136
  %99 = fadd float %93, %98
  store float %99, ptr %92, align 4, !tbaa !136
  %100 = load float, ptr %86, align 4, !tbaa !136
  %101 = getelementptr inbounds float, ptr %86, i32 1
  %102 = load float, ptr %101, align 4, !tbaa !136
  %103 = fneg float %96
  %104 = fmul float %102, %103
  %105 = tail call float @llvm.fmuladd.f32(float %91, float %100, float %104)
  store float %105, ptr %89, align 4, !tbaa !136
  %106 = load float, ptr %86, align 4, !tbaa !136
  %107 = load float, ptr %101, align 4, !tbaa !136
  %108 = fmul float %91, %107
  %109 = tail call float @llvm.fmuladd.f32(float %96, float %106, float %108)
  store float %109, ptr %94, align 4, !tbaa !136
  %110 = getelementptr inbounds float, ptr %14, i32 -8
  %111 = getelementptr inbounds float, ptr %13, i32 -8
  %112 = getelementptr inbounds float, ptr %86, i32 %5
  %113 = add nsw i32 %16, -1
  %114 = icmp sgt i32 %16, 1
  br i1 %114, label %12, label %115, !llvm.loop !320

115:                                              ; preds = %12, %6
  ret void
}

; Function Attrs: nofree nosync nounwind
define internal fastcc i32 @start_packet(ptr noundef %0) unnamed_addr #6 {
  %2 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 56
  %3 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %4 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %5 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  %6 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 53
  %7 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  br label %8

8:                                                ; preds = %44, %1
  %9 = load i32, ptr %2, align 4, !tbaa !91
  %10 = icmp eq i32 %9, -1
  br i1 %10, label %11, label %50

11:                                               ; preds = %8
  %12 = load ptr, ptr %3, align 4, !tbaa !94
  %13 = load ptr, ptr %4, align 4, !tbaa !95
  %14 = icmp ult ptr %12, %13
  br i1 %14, label %15, label %37

15:                                               ; preds = %11
  %16 = getelementptr inbounds i8, ptr %12, i32 1
  store ptr %16, ptr %3, align 4, !tbaa !94
  %17 = load i8, ptr %12, align 1, !tbaa !81
  %18 = icmp eq i8 %17, 79
  br i1 %18, label %19, label %38

19:                                               ; preds = %15
  %20 = icmp ult ptr %16, %13
  br i1 %20, label %21, label %37

21:                                               ; preds = %19
  %22 = getelementptr inbounds i8, ptr %12, i32 2
  store ptr %22, ptr %3, align 4, !tbaa !94
  %23 = load i8, ptr %16, align 1, !tbaa !81
  %24 = icmp eq i8 %23, 103
  br i1 %24, label %25, label %38

25:                                               ; preds = %21
  %26 = icmp ult ptr %22, %13
  br i1 %26, label %27, label %37

27:                                               ; preds = %25
  %28 = getelementptr inbounds i8, ptr %12, i32 3
  store ptr %28, ptr %3, align 4, !tbaa !94
  %29 = load i8, ptr %22, align 1, !tbaa !81
  %30 = icmp eq i8 %29, 103
  br i1 %30, label %31, label %38

31:                                               ; preds = %27
  %32 = icmp ult ptr %28, %13
  br i1 %32, label %33, label %37

33:                                               ; preds = %31
  %34 = getelementptr inbounds i8, ptr %12, i32 4
  store ptr %34, ptr %3, align 4, !tbaa !94
  %35 = load i8, ptr %28, align 1, !tbaa !81
  %36 = icmp eq i8 %35, 83
  br i1 %36, label %39, label %38

37:                                               ; preds = %31, %25, %19, %11
  store i32 1, ptr %7, align 4, !tbaa !99
  br label %38

38:                                               ; preds = %37, %33, %27, %21, %15
  store i32 30, ptr %5, align 4
  br label %41

39:                                               ; preds = %33
  %40 = tail call fastcc i32 @start_page_no_capturepattern(ptr noundef %0)
  br label %41

41:                                               ; preds = %38, %39
  %42 = phi i32 [ %40, %39 ], [ 0, %38 ]
  %43 = icmp eq i32 %42, 0
  br i1 %43, label %55, label %44

44:                                               ; preds = %41
  %45 = load i8, ptr %6, align 1, !tbaa !146
  %46 = and i8 %45, 1
  %47 = icmp eq i8 %46, 0
  br i1 %47, label %8, label %48, !llvm.loop !321

48:                                               ; preds = %44
  %49 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 32, ptr %49, align 4
  br label %55

50:                                               ; preds = %8
  %51 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  store i32 0, ptr %51, align 4, !tbaa !97
  %52 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 60
  store i32 0, ptr %52, align 4, !tbaa !100
  %53 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  store i32 0, ptr %53, align 4, !tbaa !98
  %54 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  store i8 0, ptr %54, align 4, !tbaa !96
  br label %55

55:                                               ; preds = %41, %50, %48
  %56 = phi i32 [ 0, %48 ], [ 1, %50 ], [ 0, %41 ]
  ret i32 %56
}

; Function Attrs: nounwind
define internal fastcc i32 @get32_packet(ptr noundef %0) unnamed_addr #0 {
  %2 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 54
  %3 = load i8, ptr %2, align 4, !tbaa !96
  %4 = icmp eq i8 %3, 0
  br i1 %4, label %5, label %12

5:                                                ; preds = %1
  %6 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %7 = load i32, ptr %6, align 4, !tbaa !97
  %8 = icmp eq i32 %7, 0
  br i1 %8, label %9, label %33

9:                                                ; preds = %5
  %10 = tail call fastcc i32 @next_segment(ptr noundef %0)
  %11 = icmp eq i32 %10, 0
  br i1 %11, label %33, label %12

12:                                               ; preds = %9, %1
  %13 = load i8, ptr %2, align 4, !tbaa !96
  %14 = icmp eq i8 %13, 0
  br i1 %14, label %15, label %16

15:                                               ; preds = %12
  tail call void @__assert_fail(ptr noundef nonnull @.str.7, ptr noundef nonnull @.str.1, i32 noundef 1569, ptr noundef nonnull @__func__.get8_packet_raw) #23
  br label %16

16:                                               ; preds = %15, %12
  %17 = load i8, ptr %2, align 4, !tbaa !96
  %18 = add i8 %17, -1
  store i8 %18, ptr %2, align 4, !tbaa !96
  %19 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  %20 = load i32, ptr %19, align 4, !tbaa !98
  %21 = add nsw i32 %20, 1
  store i32 %21, ptr %19, align 4, !tbaa !98
  %22 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %23 = load ptr, ptr %22, align 4, !tbaa !94
  %24 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %25 = load ptr, ptr %24, align 4, !tbaa !95
  %26 = icmp ult ptr %23, %25
  br i1 %26, label %29, label %27

27:                                               ; preds = %16
  %28 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %28, align 4, !tbaa !99
  br label %33

29:                                               ; preds = %16
  %30 = getelementptr inbounds i8, ptr %23, i32 1
  store ptr %30, ptr %22, align 4, !tbaa !94
  %31 = load i8, ptr %23, align 1, !tbaa !81
  %32 = zext i8 %31 to i32
  br label %33

33:                                               ; preds = %5, %9, %27, %29
  %34 = phi i32 [ -1, %5 ], [ -1, %9 ], [ 0, %27 ], [ %32, %29 ]
  %35 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 60
  store i32 0, ptr %35, align 4, !tbaa !100
  %36 = load i8, ptr %2, align 4, !tbaa !96
  %37 = icmp eq i8 %36, 0
  br i1 %37, label %38, label %45

38:                                               ; preds = %33
  %39 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %40 = load i32, ptr %39, align 4, !tbaa !97
  %41 = icmp eq i32 %40, 0
  br i1 %41, label %42, label %67

42:                                               ; preds = %38
  %43 = tail call fastcc i32 @next_segment(ptr noundef %0)
  %44 = icmp eq i32 %43, 0
  br i1 %44, label %67, label %45

45:                                               ; preds = %42, %33
  %46 = load i8, ptr %2, align 4, !tbaa !96
  %47 = icmp eq i8 %46, 0
  br i1 %47, label %48, label %49

48:                                               ; preds = %45
  tail call void @__assert_fail(ptr noundef nonnull @.str.7, ptr noundef nonnull @.str.1, i32 noundef 1569, ptr noundef nonnull @__func__.get8_packet_raw) #23
  br label %49

49:                                               ; preds = %48, %45
  %50 = load i8, ptr %2, align 4, !tbaa !96
  %51 = add i8 %50, -1
  store i8 %51, ptr %2, align 4, !tbaa !96
  %52 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  %53 = load i32, ptr %52, align 4, !tbaa !98
  %54 = add nsw i32 %53, 1
  store i32 %54, ptr %52, align 4, !tbaa !98
  %55 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %56 = load ptr, ptr %55, align 4, !tbaa !94
  %57 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %58 = load ptr, ptr %57, align 4, !tbaa !95
  %59 = icmp ult ptr %56, %58
  br i1 %59, label %62, label %60

60:                                               ; preds = %49
  %61 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %61, align 4, !tbaa !99
  br label %67

62:                                               ; preds = %49
  %63 = getelementptr inbounds i8, ptr %56, i32 1
  store ptr %63, ptr %55, align 4, !tbaa !94
  %64 = load i8, ptr %56, align 1, !tbaa !81
  %65 = zext i8 %64 to i32
  %66 = shl nuw nsw i32 %65, 8
  br label %67

67:                                               ; preds = %38, %42, %60, %62
  %68 = phi i32 [ -256, %38 ], [ -256, %42 ], [ 0, %60 ], [ %66, %62 ]
  store i32 0, ptr %35, align 4, !tbaa !100
  %69 = load i8, ptr %2, align 4, !tbaa !96
  %70 = icmp eq i8 %69, 0
  br i1 %70, label %71, label %78

71:                                               ; preds = %67
  %72 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %73 = load i32, ptr %72, align 4, !tbaa !97
  %74 = icmp eq i32 %73, 0
  br i1 %74, label %75, label %100

75:                                               ; preds = %71
  %76 = tail call fastcc i32 @next_segment(ptr noundef %0)
  %77 = icmp eq i32 %76, 0
  br i1 %77, label %100, label %78

78:                                               ; preds = %75, %67
  %79 = load i8, ptr %2, align 4, !tbaa !96
  %80 = icmp eq i8 %79, 0
  br i1 %80, label %81, label %82

81:                                               ; preds = %78
  tail call void @__assert_fail(ptr noundef nonnull @.str.7, ptr noundef nonnull @.str.1, i32 noundef 1569, ptr noundef nonnull @__func__.get8_packet_raw) #23
  br label %82

82:                                               ; preds = %81, %78
  %83 = load i8, ptr %2, align 4, !tbaa !96
  %84 = add i8 %83, -1
  store i8 %84, ptr %2, align 4, !tbaa !96
  %85 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  %86 = load i32, ptr %85, align 4, !tbaa !98
  %87 = add nsw i32 %86, 1
  store i32 %87, ptr %85, align 4, !tbaa !98
  %88 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %89 = load ptr, ptr %88, align 4, !tbaa !94
  %90 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %91 = load ptr, ptr %90, align 4, !tbaa !95
  %92 = icmp ult ptr %89, %91
  br i1 %92, label %95, label %93

93:                                               ; preds = %82
  %94 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %94, align 4, !tbaa !99
  br label %100

95:                                               ; preds = %82
  %96 = getelementptr inbounds i8, ptr %89, i32 1
  store ptr %96, ptr %88, align 4, !tbaa !94
  %97 = load i8, ptr %89, align 1, !tbaa !81
  %98 = zext i8 %97 to i32
  %99 = shl nuw nsw i32 %98, 16
  br label %100

100:                                              ; preds = %71, %75, %93, %95
  %101 = phi i32 [ -65536, %71 ], [ -65536, %75 ], [ 0, %93 ], [ %99, %95 ]
  store i32 0, ptr %35, align 4, !tbaa !100
  %102 = load i8, ptr %2, align 4, !tbaa !96
  %103 = icmp eq i8 %102, 0
  br i1 %103, label %104, label %111

104:                                              ; preds = %100
  %105 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 57
  %106 = load i32, ptr %105, align 4, !tbaa !97
  %107 = icmp eq i32 %106, 0
  br i1 %107, label %108, label %133

108:                                              ; preds = %104
  %109 = tail call fastcc i32 @next_segment(ptr noundef %0)
  %110 = icmp eq i32 %109, 0
  br i1 %110, label %133, label %111

111:                                              ; preds = %108, %100
  %112 = load i8, ptr %2, align 4, !tbaa !96
  %113 = icmp eq i8 %112, 0
  br i1 %113, label %114, label %115

114:                                              ; preds = %111
  tail call void @__assert_fail(ptr noundef nonnull @.str.7, ptr noundef nonnull @.str.1, i32 noundef 1569, ptr noundef nonnull @__func__.get8_packet_raw) #23
  br label %115

115:                                              ; preds = %114, %111
  %116 = load i8, ptr %2, align 4, !tbaa !96
  %117 = add i8 %116, -1
  store i8 %117, ptr %2, align 4, !tbaa !96
  %118 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 61
  %119 = load i32, ptr %118, align 4, !tbaa !98
  %120 = add nsw i32 %119, 1
  store i32 %120, ptr %118, align 4, !tbaa !98
  %121 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %122 = load ptr, ptr %121, align 4, !tbaa !94
  %123 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %124 = load ptr, ptr %123, align 4, !tbaa !95
  %125 = icmp ult ptr %122, %124
  br i1 %125, label %128, label %126

126:                                              ; preds = %115
  %127 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %127, align 4, !tbaa !99
  br label %133

128:                                              ; preds = %115
  %129 = getelementptr inbounds i8, ptr %122, i32 1
  store ptr %129, ptr %121, align 4, !tbaa !94
  %130 = load i8, ptr %122, align 1, !tbaa !81
  %131 = zext i8 %130 to i32
  %132 = shl nuw i32 %131, 24
  br label %133

133:                                              ; preds = %104, %108, %126, %128
  %134 = phi i32 [ -16777216, %104 ], [ -16777216, %108 ], [ 0, %126 ], [ %132, %128 ]
  %135 = add nsw i32 %68, %34
  %136 = add nsw i32 %135, %101
  store i32 0, ptr %35, align 4, !tbaa !100
  %137 = add i32 %136, %134
  ret i32 %137
}

; Function Attrs: mustprogress nofree nounwind willreturn
define internal fastcc ptr @setup_malloc(ptr nocapture noundef %0, i32 noundef %1) unnamed_addr #16 {
  %3 = add nsw i32 %1, 7
  %4 = and i32 %3, -8
  %5 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 2
  %6 = load i32, ptr %5, align 4, !tbaa !56
  %7 = add i32 %6, %4
  store i32 %7, ptr %5, align 4, !tbaa !56
  %8 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 16
  %9 = load ptr, ptr %8, align 4, !tbaa !6
  %10 = icmp eq ptr %9, null
  br i1 %10, label %20, label %11

11:                                               ; preds = %2
  %12 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 17
  %13 = load i32, ptr %12, align 4, !tbaa !153
  %14 = add nsw i32 %13, %4
  %15 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 18
  %16 = load i32, ptr %15, align 4, !tbaa !127
  %17 = icmp sgt i32 %14, %16
  br i1 %17, label %24, label %18

18:                                               ; preds = %11
  %19 = getelementptr inbounds i8, ptr %9, i32 %13
  store i32 %14, ptr %12, align 4, !tbaa !153
  br label %24

20:                                               ; preds = %2
  %21 = icmp eq i32 %4, 0
  br i1 %21, label %24, label %22

22:                                               ; preds = %20
  %23 = tail call ptr @malloc(i32 noundef %4) #24
  br label %24

24:                                               ; preds = %22, %20, %18, %11
  %25 = phi ptr [ %19, %18 ], [ null, %11 ], [ %23, %22 ], [ null, %20 ]
  ret ptr %25
}

; Function Attrs: nounwind
define internal fastcc i32 @compute_codewords(ptr nocapture noundef readonly %0, ptr nocapture noundef readonly %1, i32 noundef %2, ptr nocapture noundef writeonly %3) unnamed_addr #0 {
  %5 = alloca [32 x i32], align 4
  call void @llvm.lifetime.start.p0(i64 128, ptr nonnull %5) #23
  call void @llvm.memset.p0.i32(ptr noundef nonnull align 4 dereferenceable(128) %5, i8 0, i32 128, i1 false)
  %6 = icmp sgt i32 %2, 0
  br i1 %6, label %7, label %15

7:                                                ; preds = %4, %12
  %8 = phi i32 [ %13, %12 ], [ 0, %4 ]
  %9 = getelementptr inbounds i8, ptr %1, i32 %8
  %10 = load i8, ptr %9, align 1, !tbaa !81
  %11 = icmp eq i8 %10, -1
  br i1 %11, label %12, label %15

12:                                               ; preds = %7
  %13 = add nuw nsw i32 %8, 1
  %14 = icmp eq i32 %13, %2
  br i1 %14, label %15, label %7, !llvm.loop !322

15:                                               ; preds = %12, %7, %4
  %16 = phi i32 [ 0, %4 ], [ %2, %12 ], [ %8, %7 ]
  %17 = icmp eq i32 %16, %2
  br i1 %17, label %18, label %23

18:                                               ; preds = %15
  %19 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 15
  %20 = load i32, ptr %19, align 4, !tbaa !170
  %21 = icmp eq i32 %20, 0
  br i1 %21, label %123, label %22

22:                                               ; preds = %18
  tail call void @__assert_fail(ptr noundef nonnull @.str.15, ptr noundef nonnull @.str.1, i32 noundef 1094, ptr noundef nonnull @__func__.compute_codewords) #23
  br label %123

23:                                               ; preds = %15
  %24 = getelementptr inbounds i8, ptr %1, i32 %16
  %25 = load i8, ptr %24, align 1, !tbaa !81
  %26 = icmp ult i8 %25, 32
  br i1 %26, label %28, label %27

27:                                               ; preds = %23
  tail call void @__assert_fail(ptr noundef nonnull @.str.16, ptr noundef nonnull @.str.1, i32 noundef 1095, ptr noundef nonnull @__func__.compute_codewords) #23
  br label %28

28:                                               ; preds = %23, %27
  %29 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 8
  %30 = load i8, ptr %29, align 1, !tbaa !120
  %31 = icmp eq i8 %30, 0
  br i1 %31, label %32, label %36

32:                                               ; preds = %28
  %33 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 11
  %34 = load ptr, ptr %33, align 4, !tbaa !36
  %35 = getelementptr inbounds i32, ptr %34, i32 %16
  store i32 0, ptr %35, align 4, !tbaa !77
  br label %42

36:                                               ; preds = %28
  %37 = load i8, ptr %24, align 1, !tbaa !81
  %38 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 11
  %39 = load ptr, ptr %38, align 4, !tbaa !36
  store i32 0, ptr %39, align 4, !tbaa !77
  %40 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 2
  %41 = load ptr, ptr %40, align 4, !tbaa !34
  store i8 %37, ptr %41, align 1, !tbaa !81
  store i32 %16, ptr %3, align 4, !tbaa !77
  br label %42

42:                                               ; preds = %32, %36
  %43 = load i8, ptr %24, align 1, !tbaa !81
  %44 = icmp eq i8 %43, 0
  br i1 %44, label %47, label %45

45:                                               ; preds = %42
  %46 = zext i8 %43 to i32
  br label %54

47:                                               ; preds = %54, %42
  %48 = add nuw nsw i32 %16, 1
  %49 = icmp slt i32 %48, %2
  br i1 %49, label %50, label %123

50:                                               ; preds = %47
  %51 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 11
  %52 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 2
  %53 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 11
  br label %61

54:                                               ; preds = %45, %54
  %55 = phi i32 [ %59, %54 ], [ 1, %45 ]
  %56 = sub nsw i32 32, %55
  %57 = shl i32 1, %56
  %58 = getelementptr inbounds [32 x i32], ptr %5, i32 0, i32 %55
  store i32 %57, ptr %58, align 4, !tbaa !77
  %59 = add nuw nsw i32 %55, 1
  %60 = icmp eq i32 %55, %46
  br i1 %60, label %47, label %54, !llvm.loop !323

61:                                               ; preds = %50, %120
  %62 = phi i32 [ %48, %50 ], [ %121, %120 ]
  %63 = phi i32 [ 1, %50 ], [ %118, %120 ]
  %64 = getelementptr inbounds i8, ptr %1, i32 %62
  %65 = load i8, ptr %64, align 1, !tbaa !81
  %66 = zext i8 %65 to i32
  %67 = icmp eq i8 %65, -1
  br i1 %67, label %117, label %68

68:                                               ; preds = %61
  %69 = icmp ult i8 %65, 32
  br i1 %69, label %71, label %70

70:                                               ; preds = %68
  tail call void @__assert_fail(ptr noundef nonnull @.str.17, ptr noundef nonnull @.str.1, i32 noundef 1109, ptr noundef nonnull @__func__.compute_codewords) #23
  br label %71

71:                                               ; preds = %68, %70
  %72 = icmp eq i8 %65, 0
  br i1 %72, label %81, label %73

73:                                               ; preds = %71, %78
  %74 = phi i32 [ %79, %78 ], [ %66, %71 ]
  %75 = getelementptr inbounds [32 x i32], ptr %5, i32 0, i32 %74
  %76 = load i32, ptr %75, align 4, !tbaa !77
  %77 = icmp eq i32 %76, 0
  br i1 %77, label %78, label %81

78:                                               ; preds = %73
  %79 = add nsw i32 %74, -1
  %80 = icmp sgt i32 %74, 1
  br i1 %80, label %73, label %81, !llvm.loop !324

81:                                               ; preds = %73, %78, %71
  %82 = phi i32 [ %66, %71 ], [ %74, %73 ], [ 0, %78 ]
  %83 = icmp eq i32 %82, 0
  br i1 %83, label %117, label %84

84:                                               ; preds = %81
  %85 = getelementptr inbounds [32 x i32], ptr %5, i32 0, i32 %82
  %86 = load i32, ptr %85, align 4, !tbaa !77
  store i32 0, ptr %85, align 4, !tbaa !77
  %87 = tail call i32 @llvm.bitreverse.i32(i32 %86)
  %88 = add nsw i32 %63, 1
  %89 = load i8, ptr %29, align 1, !tbaa !120
  %90 = icmp eq i8 %89, 0
  br i1 %90, label %91, label %94

91:                                               ; preds = %84
  %92 = load ptr, ptr %53, align 4, !tbaa !36
  %93 = getelementptr inbounds i32, ptr %92, i32 %62
  store i32 %87, ptr %93, align 4, !tbaa !77
  br label %101

94:                                               ; preds = %84
  %95 = load i8, ptr %64, align 1, !tbaa !81
  %96 = load ptr, ptr %51, align 4, !tbaa !36
  %97 = getelementptr inbounds i32, ptr %96, i32 %63
  store i32 %87, ptr %97, align 4, !tbaa !77
  %98 = load ptr, ptr %52, align 4, !tbaa !34
  %99 = getelementptr inbounds i8, ptr %98, i32 %63
  store i8 %95, ptr %99, align 1, !tbaa !81
  %100 = getelementptr inbounds i32, ptr %3, i32 %63
  store i32 %62, ptr %100, align 4, !tbaa !77
  br label %101

101:                                              ; preds = %91, %94
  %102 = load i8, ptr %64, align 1, !tbaa !81
  %103 = zext i8 %102 to i32
  %104 = icmp slt i32 %82, %103
  br i1 %104, label %105, label %117

105:                                              ; preds = %101, %111
  %106 = phi i32 [ %115, %111 ], [ %103, %101 ]
  %107 = getelementptr inbounds [32 x i32], ptr %5, i32 0, i32 %106
  %108 = load i32, ptr %107, align 4, !tbaa !77
  %109 = icmp eq i32 %108, 0
  br i1 %109, label %111, label %110

110:                                              ; preds = %105
  tail call void @__assert_fail(ptr noundef nonnull @.str.18, ptr noundef nonnull @.str.1, i32 noundef 1124, ptr noundef nonnull @__func__.compute_codewords) #23
  br label %111

111:                                              ; preds = %105, %110
  %112 = sub nsw i32 32, %106
  %113 = shl i32 1, %112
  %114 = add i32 %113, %86
  store i32 %114, ptr %107, align 4, !tbaa !77
  %115 = add nsw i32 %106, -1
  %116 = icmp sgt i32 %115, %82
  br i1 %116, label %105, label %117, !llvm.loop !325

117:                                              ; preds = %111, %101, %81, %61
  %118 = phi i32 [ %63, %61 ], [ %63, %81 ], [ %88, %101 ], [ %88, %111 ]
  %119 = phi i32 [ 10, %61 ], [ 1, %81 ], [ 0, %101 ], [ 0, %111 ]
  switch i32 %119, label %123 [
    i32 0, label %120
    i32 10, label %120
  ]

120:                                              ; preds = %117, %117
  %121 = add i32 %62, 1
  %122 = icmp eq i32 %121, %2
  br i1 %122, label %123, label %61, !llvm.loop !326

123:                                              ; preds = %117, %120, %47, %22, %18
  %124 = phi i32 [ 1, %18 ], [ 1, %22 ], [ 1, %47 ], [ 1, %120 ], [ 0, %117 ]
  call void @llvm.lifetime.end.p0(i64 128, ptr nonnull %5) #23
  ret i32 %124
}

; Function Attrs: nounwind
define internal fastcc void @compute_sorted_huffman(ptr nocapture noundef readonly %0, ptr nocapture noundef readonly %1, ptr nocapture noundef readonly %2) unnamed_addr #0 {
  %4 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 8
  %5 = load i8, ptr %4, align 1, !tbaa !120
  %6 = icmp eq i8 %5, 0
  br i1 %6, label %16, label %7

7:                                                ; preds = %3
  %8 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 15
  %9 = load i32, ptr %8, align 4, !tbaa !170
  %10 = icmp sgt i32 %9, 0
  br i1 %10, label %11, label %68

11:                                               ; preds = %7
  %12 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 11
  %13 = load ptr, ptr %12, align 4, !tbaa !36
  %14 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 13
  %15 = load ptr, ptr %14, align 4, !tbaa !37
  br label %59

16:                                               ; preds = %3
  %17 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 1
  %18 = load i32, ptr %17, align 4, !tbaa !27
  %19 = icmp sgt i32 %18, 0
  br i1 %19, label %20, label %53

20:                                               ; preds = %16
  %21 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 11
  %22 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 13
  br label %23

23:                                               ; preds = %20, %48
  %24 = phi i32 [ 0, %20 ], [ %50, %48 ]
  %25 = phi i32 [ 0, %20 ], [ %49, %48 ]
  %26 = getelementptr inbounds i8, ptr %1, i32 %24
  %27 = load i8, ptr %26, align 1, !tbaa !81
  %28 = load i8, ptr %4, align 1, !tbaa !120
  %29 = icmp eq i8 %28, 0
  %30 = icmp eq i8 %27, -1
  br i1 %29, label %33, label %31

31:                                               ; preds = %23
  br i1 %30, label %32, label %37

32:                                               ; preds = %31
  tail call void @__assert_fail(ptr noundef nonnull @.str.21, ptr noundef nonnull @.str.1, i32 noundef 1171, ptr noundef nonnull @__func__.include_in_sort) #23
  br label %37

33:                                               ; preds = %23
  br i1 %30, label %37, label %34

34:                                               ; preds = %33
  %35 = icmp ugt i8 %27, 10
  %36 = zext i1 %35 to i32
  br label %37

37:                                               ; preds = %31, %32, %33, %34
  %38 = phi i32 [ 1, %31 ], [ 1, %32 ], [ 0, %33 ], [ %36, %34 ]
  %39 = icmp eq i32 %38, 0
  br i1 %39, label %48, label %40

40:                                               ; preds = %37
  %41 = load ptr, ptr %21, align 4, !tbaa !36
  %42 = getelementptr inbounds i32, ptr %41, i32 %24
  %43 = load i32, ptr %42, align 4, !tbaa !77
  %44 = tail call i32 @llvm.bitreverse.i32(i32 %43)
  %45 = load ptr, ptr %22, align 4, !tbaa !37
  %46 = add nsw i32 %25, 1
  %47 = getelementptr inbounds i32, ptr %45, i32 %25
  store i32 %44, ptr %47, align 4, !tbaa !77
  br label %48

48:                                               ; preds = %37, %40
  %49 = phi i32 [ %46, %40 ], [ %25, %37 ]
  %50 = add nuw nsw i32 %24, 1
  %51 = load i32, ptr %17, align 4, !tbaa !27
  %52 = icmp slt i32 %50, %51
  br i1 %52, label %23, label %53, !llvm.loop !327

53:                                               ; preds = %48, %16
  %54 = phi i32 [ 0, %16 ], [ %49, %48 ]
  %55 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 15
  %56 = load i32, ptr %55, align 4, !tbaa !170
  %57 = icmp eq i32 %54, %56
  br i1 %57, label %68, label %58

58:                                               ; preds = %53
  tail call void @__assert_fail(ptr noundef nonnull @.str.19, ptr noundef nonnull @.str.1, i32 noundef 1191, ptr noundef nonnull @__func__.compute_sorted_huffman) #23
  br label %68

59:                                               ; preds = %11, %59
  %60 = phi i32 [ 0, %11 ], [ %65, %59 ]
  %61 = getelementptr inbounds i32, ptr %13, i32 %60
  %62 = load i32, ptr %61, align 4, !tbaa !77
  %63 = tail call i32 @llvm.bitreverse.i32(i32 %62)
  %64 = getelementptr inbounds i32, ptr %15, i32 %60
  store i32 %63, ptr %64, align 4, !tbaa !77
  %65 = add nuw nsw i32 %60, 1
  %66 = load i32, ptr %8, align 4, !tbaa !170
  %67 = icmp slt i32 %65, %66
  br i1 %67, label %59, label %68, !llvm.loop !328

68:                                               ; preds = %59, %7, %58, %53
  %69 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 13
  %70 = load ptr, ptr %69, align 4, !tbaa !37
  %71 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 15
  %72 = load i32, ptr %71, align 4, !tbaa !170
  tail call void @qsort(ptr noundef %70, i32 noundef %72, i32 noundef 4, ptr noundef nonnull @uint32_compare) #23
  %73 = load ptr, ptr %69, align 4, !tbaa !37
  %74 = load i32, ptr %71, align 4, !tbaa !170
  %75 = getelementptr inbounds i32, ptr %73, i32 %74
  store i32 -1, ptr %75, align 4, !tbaa !77
  %76 = load i8, ptr %4, align 1, !tbaa !120
  %77 = icmp eq i8 %76, 0
  %78 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 1
  %79 = select i1 %77, ptr %78, ptr %71
  %80 = load i32, ptr %79, align 4, !tbaa !77
  %81 = icmp sgt i32 %80, 0
  br i1 %81, label %82, label %152

82:                                               ; preds = %68
  %83 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 11
  %84 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 14
  %85 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 2
  %86 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 14
  br label %87

87:                                               ; preds = %82, %149
  %88 = phi i32 [ 0, %82 ], [ %150, %149 ]
  %89 = load i8, ptr %4, align 1, !tbaa !120
  %90 = icmp eq i8 %89, 0
  br i1 %90, label %94, label %91

91:                                               ; preds = %87
  %92 = getelementptr inbounds i32, ptr %2, i32 %88
  %93 = load i32, ptr %92, align 4, !tbaa !77
  br label %94

94:                                               ; preds = %87, %91
  %95 = phi i32 [ %93, %91 ], [ %88, %87 ]
  %96 = getelementptr inbounds i8, ptr %1, i32 %95
  %97 = load i8, ptr %96, align 1, !tbaa !81
  %98 = icmp eq i8 %97, -1
  br i1 %90, label %101, label %99

99:                                               ; preds = %94
  br i1 %98, label %100, label %105

100:                                              ; preds = %99
  tail call void @__assert_fail(ptr noundef nonnull @.str.21, ptr noundef nonnull @.str.1, i32 noundef 1171, ptr noundef nonnull @__func__.include_in_sort) #23
  br label %105

101:                                              ; preds = %94
  br i1 %98, label %105, label %102

102:                                              ; preds = %101
  %103 = icmp ugt i8 %97, 10
  %104 = zext i1 %103 to i32
  br label %105

105:                                              ; preds = %99, %100, %101, %102
  %106 = phi i32 [ 1, %99 ], [ 1, %100 ], [ 0, %101 ], [ %104, %102 ]
  %107 = icmp eq i32 %106, 0
  br i1 %107, label %149, label %108

108:                                              ; preds = %105
  %109 = load ptr, ptr %83, align 4, !tbaa !36
  %110 = getelementptr inbounds i32, ptr %109, i32 %88
  %111 = load i32, ptr %110, align 4, !tbaa !77
  %112 = tail call i32 @llvm.bitreverse.i32(i32 %111)
  %113 = load i32, ptr %71, align 4, !tbaa !170
  %114 = icmp sgt i32 %113, 1
  br i1 %114, label %115, label %129

115:                                              ; preds = %108
  %116 = load ptr, ptr %69, align 4, !tbaa !37
  br label %117

117:                                              ; preds = %115, %117
  %118 = phi i32 [ %113, %115 ], [ %127, %117 ]
  %119 = phi i32 [ 0, %115 ], [ %126, %117 ]
  %120 = ashr i32 %118, 1
  %121 = add nsw i32 %120, %119
  %122 = getelementptr inbounds i32, ptr %116, i32 %121
  %123 = load i32, ptr %122, align 4, !tbaa !77
  %124 = icmp ugt i32 %123, %112
  %125 = sub nsw i32 %118, %120
  %126 = select i1 %124, i32 %119, i32 %121
  %127 = select i1 %124, i32 %120, i32 %125
  %128 = icmp sgt i32 %127, 1
  br i1 %128, label %117, label %129, !llvm.loop !329

129:                                              ; preds = %117, %108
  %130 = phi i32 [ 0, %108 ], [ %126, %117 ]
  %131 = load ptr, ptr %69, align 4, !tbaa !37
  %132 = getelementptr inbounds i32, ptr %131, i32 %130
  %133 = load i32, ptr %132, align 4, !tbaa !77
  %134 = icmp eq i32 %133, %112
  br i1 %134, label %136, label %135

135:                                              ; preds = %129
  tail call void @__assert_fail(ptr noundef nonnull @.str.20, ptr noundef nonnull @.str.1, i32 noundef 1221, ptr noundef nonnull @__func__.compute_sorted_huffman) #23
  br label %136

136:                                              ; preds = %129, %135
  %137 = load i8, ptr %4, align 1, !tbaa !120
  %138 = icmp eq i8 %137, 0
  br i1 %138, label %146, label %139

139:                                              ; preds = %136
  %140 = getelementptr inbounds i32, ptr %2, i32 %88
  %141 = load i32, ptr %140, align 4, !tbaa !77
  %142 = load ptr, ptr %84, align 4, !tbaa !38
  %143 = getelementptr inbounds i32, ptr %142, i32 %130
  store i32 %141, ptr %143, align 4, !tbaa !77
  %144 = load ptr, ptr %85, align 4, !tbaa !34
  %145 = getelementptr inbounds i8, ptr %144, i32 %130
  store i8 %97, ptr %145, align 1, !tbaa !81
  br label %149

146:                                              ; preds = %136
  %147 = load ptr, ptr %86, align 4, !tbaa !38
  %148 = getelementptr inbounds i32, ptr %147, i32 %130
  store i32 %88, ptr %148, align 4, !tbaa !77
  br label %149

149:                                              ; preds = %139, %146, %105
  %150 = add nuw nsw i32 %88, 1
  %151 = icmp eq i32 %150, %80
  br i1 %151, label %152, label %87, !llvm.loop !330

152:                                              ; preds = %149, %68
  ret void
}

; Function Attrs: nofree nosync nounwind
define internal fastcc void @compute_accelerated_huffman(ptr nocapture noundef %0) unnamed_addr #6 {
  %2 = getelementptr i8, ptr %0, i32 36
  tail call void @llvm.memset.p0.i32(ptr noundef nonnull align 2 dereferenceable(2048) %2, i8 -1, i32 2048, i1 false), !tbaa !114
  %3 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 8
  %4 = load i8, ptr %3, align 1, !tbaa !120
  %5 = icmp eq i8 %4, 0
  %6 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 15
  %7 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 1
  %8 = select i1 %5, ptr %7, ptr %6
  %9 = load i32, ptr %8, align 4, !tbaa !77
  %10 = icmp sgt i32 %9, 0
  br i1 %10, label %11, label %49

11:                                               ; preds = %1
  %12 = tail call i32 @llvm.smin.i32(i32 %9, i32 32767)
  %13 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 2
  %14 = load ptr, ptr %13, align 4, !tbaa !34
  %15 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 13
  %16 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 11
  %17 = tail call i32 @llvm.smax.i32(i32 %12, i32 1)
  br label %18

18:                                               ; preds = %11, %46
  %19 = phi i32 [ 0, %11 ], [ %47, %46 ]
  %20 = getelementptr inbounds i8, ptr %14, i32 %19
  %21 = load i8, ptr %20, align 1, !tbaa !81
  %22 = icmp ult i8 %21, 11
  br i1 %22, label %23, label %46

23:                                               ; preds = %18
  br i1 %5, label %29, label %24

24:                                               ; preds = %23
  %25 = load ptr, ptr %15, align 4, !tbaa !37
  %26 = getelementptr inbounds i32, ptr %25, i32 %19
  %27 = load i32, ptr %26, align 4, !tbaa !77
  %28 = tail call i32 @llvm.bitreverse.i32(i32 %27)
  br label %33

29:                                               ; preds = %23
  %30 = load ptr, ptr %16, align 4, !tbaa !36
  %31 = getelementptr inbounds i32, ptr %30, i32 %19
  %32 = load i32, ptr %31, align 4, !tbaa !77
  br label %33

33:                                               ; preds = %29, %24
  %34 = phi i32 [ %28, %24 ], [ %32, %29 ]
  %35 = icmp ult i32 %34, 1024
  br i1 %35, label %36, label %46

36:                                               ; preds = %33
  %37 = trunc i32 %19 to i16
  br label %38

38:                                               ; preds = %36, %38
  %39 = phi i32 [ %34, %36 ], [ %44, %38 ]
  %40 = getelementptr inbounds %struct.Codebook, ptr %0, i32 0, i32 12, i32 %39
  store i16 %37, ptr %40, align 2, !tbaa !114
  %41 = load i8, ptr %20, align 1, !tbaa !81
  %42 = zext i8 %41 to i32
  %43 = shl i32 1, %42
  %44 = add i32 %43, %39
  %45 = icmp ult i32 %44, 1024
  br i1 %45, label %38, label %46, !llvm.loop !331

46:                                               ; preds = %38, %33, %18
  %47 = add nuw nsw i32 %19, 1
  %48 = icmp eq i32 %47, %17
  br i1 %48, label %49, label %18, !llvm.loop !332

49:                                               ; preds = %46, %1
  ret void
}

; Function Attrs: mustprogress nofree nosync nounwind readnone willreturn
define internal fastcc float @float32_unpack(i32 noundef %0) unnamed_addr #18 {
  %2 = and i32 %0, 2097151
  %3 = uitofp i32 %2 to double
  %4 = fneg double %3
  %5 = icmp slt i32 %0, 0
  %6 = select i1 %5, double %4, double %3
  %7 = lshr i32 %0, 21
  %8 = and i32 %7, 1023
  %9 = fptrunc double %6 to float
  %10 = fpext float %9 to double
  %11 = add nsw i32 %8, -788
  %12 = tail call double @ldexp(double noundef %10, i32 noundef %11) #26
  %13 = fptrunc double %12 to float
  ret float %13
}

; Function Attrs: mustprogress nofree nosync nounwind readnone willreturn
define internal fastcc i32 @lookup1_values(i32 noundef %0, i32 noundef %1) unnamed_addr #18 {
  %3 = sitofp i32 %0 to float
  %4 = fpext float %3 to double
  %5 = tail call double @llvm.log.f64(double %4)
  %6 = fptrunc double %5 to float
  %7 = sitofp i32 %1 to float
  %8 = fdiv float %6, %7
  %9 = fpext float %8 to double
  %10 = tail call double @llvm.exp.f64(double %9)
  %11 = tail call double @llvm.floor.f64(double %10)
  %12 = fptosi double %11 to i32
  %13 = sitofp i32 %12 to float
  %14 = fadd float %13, 1.000000e+00
  %15 = fpext float %14 to double
  %16 = sitofp i32 %1 to double
  %17 = tail call double @llvm.pow.f64(double %15, double %16)
  %18 = tail call double @llvm.floor.f64(double %17)
  %19 = fptosi double %18 to i32
  %20 = icmp sle i32 %19, %0
  %21 = zext i1 %20 to i32
  %22 = add nsw i32 %21, %12
  %23 = sitofp i32 %22 to float
  %24 = fadd float %23, 1.000000e+00
  %25 = fpext float %24 to double
  %26 = tail call double @llvm.pow.f64(double %25, double %16)
  %27 = sitofp i32 %0 to double
  %28 = fcmp ugt double %26, %27
  br i1 %28, label %29, label %36

29:                                               ; preds = %2
  %30 = fpext float %23 to double
  %31 = tail call double @llvm.pow.f64(double %30, double %16)
  %32 = tail call double @llvm.floor.f64(double %31)
  %33 = fptosi double %32 to i32
  %34 = icmp sgt i32 %33, %0
  %35 = select i1 %34, i32 -1, i32 %22
  br label %36

36:                                               ; preds = %29, %2
  %37 = phi i32 [ -1, %2 ], [ %35, %29 ]
  ret i32 %37
}

; Function Attrs: nofree
declare void @qsort(ptr noundef, i32 noundef, i32 noundef, ptr nocapture noundef) local_unnamed_addr #19

; Function Attrs: argmemonly mustprogress nofree norecurse nosync nounwind readonly willreturn
define internal i32 @point_compare(ptr nocapture noundef readonly %0, ptr nocapture noundef readonly %1) #1 {
  %3 = load i16, ptr %0, align 2, !tbaa !197
  %4 = load i16, ptr %1, align 2, !tbaa !197
  %5 = icmp ult i16 %3, %4
  %6 = icmp ugt i16 %3, %4
  %7 = zext i1 %6 to i32
  %8 = select i1 %5, i32 -1, i32 %7
  ret i32 %8
}

; Function Attrs: argmemonly nofree norecurse nosync nounwind
define internal fastcc void @neighbors(ptr nocapture noundef readonly %0, i32 noundef %1, ptr nocapture noundef writeonly %2, ptr nocapture noundef writeonly %3) unnamed_addr #20 {
  %5 = icmp sgt i32 %1, 0
  br i1 %5, label %6, label %32

6:                                                ; preds = %4
  %7 = getelementptr inbounds i16, ptr %0, i32 %1
  %8 = getelementptr inbounds i16, ptr %0, i32 %1
  br label %9

9:                                                ; preds = %6, %28
  %10 = phi i32 [ 0, %6 ], [ %30, %28 ]
  %11 = phi i32 [ 65536, %6 ], [ %29, %28 ]
  %12 = phi i32 [ -1, %6 ], [ %22, %28 ]
  %13 = getelementptr inbounds i16, ptr %0, i32 %10
  %14 = load i16, ptr %13, align 2, !tbaa !114
  %15 = zext i16 %14 to i32
  %16 = icmp slt i32 %12, %15
  br i1 %16, label %17, label %21

17:                                               ; preds = %9
  %18 = load i16, ptr %7, align 2, !tbaa !114
  %19 = icmp ult i16 %14, %18
  br i1 %19, label %20, label %21

20:                                               ; preds = %17
  store i32 %10, ptr %2, align 4, !tbaa !77
  br label %21

21:                                               ; preds = %20, %17, %9
  %22 = phi i32 [ %15, %20 ], [ %12, %17 ], [ %12, %9 ]
  %23 = icmp sgt i32 %11, %15
  br i1 %23, label %24, label %28

24:                                               ; preds = %21
  %25 = load i16, ptr %8, align 2, !tbaa !114
  %26 = icmp ugt i16 %14, %25
  br i1 %26, label %27, label %28

27:                                               ; preds = %24
  store i32 %10, ptr %3, align 4, !tbaa !77
  br label %28

28:                                               ; preds = %21, %24, %27
  %29 = phi i32 [ %15, %27 ], [ %11, %24 ], [ %11, %21 ]
  %30 = add nuw nsw i32 %10, 1
  %31 = icmp eq i32 %30, %1
  br i1 %31, label %32, label %9, !llvm.loop !333

32:                                               ; preds = %28, %4
  ret void
}

; Function Attrs: nofree nounwind
define internal fastcc i32 @init_blocksize(ptr nocapture noundef %0, i32 noundef %1, i32 noundef %2) unnamed_addr #5 {
  %4 = and i32 %2, -4
  %5 = shl i32 %2, 1
  %6 = and i32 %5, -4
  %7 = add nsw i32 %6, 7
  %8 = and i32 %7, -8
  %9 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 2
  %10 = load i32, ptr %9, align 4, !tbaa !56
  %11 = add i32 %10, %8
  store i32 %11, ptr %9, align 4, !tbaa !56
  %12 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 16
  %13 = load ptr, ptr %12, align 4, !tbaa !6
  %14 = icmp eq ptr %13, null
  br i1 %14, label %24, label %15

15:                                               ; preds = %3
  %16 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 17
  %17 = load i32, ptr %16, align 4, !tbaa !153
  %18 = add nsw i32 %17, %8
  %19 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 18
  %20 = load i32, ptr %19, align 4, !tbaa !127
  %21 = icmp sgt i32 %18, %20
  br i1 %21, label %28, label %22

22:                                               ; preds = %15
  %23 = getelementptr inbounds i8, ptr %13, i32 %17
  store i32 %18, ptr %16, align 4, !tbaa !153
  br label %28

24:                                               ; preds = %3
  %25 = icmp eq i32 %8, 0
  br i1 %25, label %28, label %26

26:                                               ; preds = %24
  %27 = tail call ptr @malloc(i32 noundef %8) #24
  br label %28

28:                                               ; preds = %15, %22, %24, %26
  %29 = phi ptr [ %23, %22 ], [ null, %15 ], [ %27, %26 ], [ null, %24 ]
  %30 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 44, i32 %1
  store ptr %29, ptr %30, align 4, !tbaa !17
  %31 = add i32 %11, %8
  store i32 %31, ptr %9, align 4, !tbaa !56
  %32 = load ptr, ptr %12, align 4, !tbaa !6
  %33 = icmp eq ptr %32, null
  br i1 %33, label %43, label %34

34:                                               ; preds = %28
  %35 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 17
  %36 = load i32, ptr %35, align 4, !tbaa !153
  %37 = add nsw i32 %36, %8
  %38 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 18
  %39 = load i32, ptr %38, align 4, !tbaa !127
  %40 = icmp sgt i32 %37, %39
  br i1 %40, label %47, label %41

41:                                               ; preds = %34
  %42 = getelementptr inbounds i8, ptr %32, i32 %36
  store i32 %37, ptr %35, align 4, !tbaa !153
  br label %47

43:                                               ; preds = %28
  %44 = icmp eq i32 %8, 0
  br i1 %44, label %47, label %45

45:                                               ; preds = %43
  %46 = tail call ptr @malloc(i32 noundef %8) #24
  br label %47

47:                                               ; preds = %34, %41, %43, %45
  %48 = phi ptr [ %42, %41 ], [ null, %34 ], [ %46, %45 ], [ null, %43 ]
  %49 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 45, i32 %1
  store ptr %48, ptr %49, align 4, !tbaa !17
  %50 = add nsw i32 %4, 7
  %51 = and i32 %50, -8
  %52 = add i32 %31, %51
  store i32 %52, ptr %9, align 4, !tbaa !56
  %53 = load ptr, ptr %12, align 4, !tbaa !6
  %54 = icmp eq ptr %53, null
  br i1 %54, label %64, label %55

55:                                               ; preds = %47
  %56 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 17
  %57 = load i32, ptr %56, align 4, !tbaa !153
  %58 = add nsw i32 %57, %51
  %59 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 18
  %60 = load i32, ptr %59, align 4, !tbaa !127
  %61 = icmp sgt i32 %58, %60
  br i1 %61, label %68, label %62

62:                                               ; preds = %55
  %63 = getelementptr inbounds i8, ptr %53, i32 %57
  store i32 %58, ptr %56, align 4, !tbaa !153
  br label %68

64:                                               ; preds = %47
  %65 = icmp eq i32 %51, 0
  br i1 %65, label %68, label %66

66:                                               ; preds = %64
  %67 = tail call ptr @malloc(i32 noundef %51) #24
  br label %68

68:                                               ; preds = %55, %62, %64, %66
  %69 = phi ptr [ %63, %62 ], [ null, %55 ], [ %67, %66 ], [ null, %64 ]
  %70 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 46, i32 %1
  store ptr %69, ptr %70, align 4, !tbaa !17
  %71 = load ptr, ptr %30, align 4, !tbaa !17
  %72 = icmp eq ptr %71, null
  br i1 %72, label %277, label %73

73:                                               ; preds = %68
  %74 = icmp eq ptr %48, null
  %75 = icmp eq ptr %69, null
  %76 = select i1 %74, i1 true, i1 %75
  br i1 %76, label %277, label %77

77:                                               ; preds = %73
  %78 = ashr i32 %2, 3
  %79 = icmp sgt i32 %2, 3
  br i1 %79, label %80, label %84

80:                                               ; preds = %77
  %81 = ashr i32 %2, 2
  %82 = sitofp i32 %2 to float
  %83 = tail call i32 @llvm.smax.i32(i32 %81, i32 1)
  br label %89

84:                                               ; preds = %89, %77
  %85 = icmp sgt i32 %2, 7
  br i1 %85, label %86, label %140

86:                                               ; preds = %84
  %87 = sitofp i32 %2 to float
  %88 = tail call i32 @llvm.smax.i32(i32 %78, i32 1)
  br label %121

89:                                               ; preds = %89, %80
  %90 = phi i32 [ 0, %80 ], [ %119, %89 ]
  %91 = phi i32 [ 0, %80 ], [ %118, %89 ]
  %92 = shl nsw i32 %91, 2
  %93 = sitofp i32 %92 to float
  %94 = fmul float %93, 0x400921FB60000000
  %95 = fdiv float %94, %82
  %96 = fpext float %95 to double
  %97 = tail call double @llvm.cos.f64(double %96)
  %98 = fptrunc double %97 to float
  %99 = getelementptr inbounds float, ptr %71, i32 %90
  store float %98, ptr %99, align 4, !tbaa !136
  %100 = tail call double @llvm.sin.f64(double %96)
  %101 = fptrunc double %100 to float
  %102 = fneg float %101
  %103 = or i32 %90, 1
  %104 = getelementptr inbounds float, ptr %71, i32 %103
  store float %102, ptr %104, align 4, !tbaa !136
  %105 = sitofp i32 %103 to float
  %106 = fmul float %105, 0x400921FB60000000
  %107 = fdiv float %106, %82
  %108 = fmul float %107, 5.000000e-01
  %109 = fpext float %108 to double
  %110 = tail call double @llvm.cos.f64(double %109)
  %111 = fptrunc double %110 to float
  %112 = fmul float %111, 5.000000e-01
  %113 = getelementptr inbounds float, ptr %48, i32 %90
  store float %112, ptr %113, align 4, !tbaa !136
  %114 = tail call double @llvm.sin.f64(double %109)
  %115 = fptrunc double %114 to float
  %116 = fmul float %115, 5.000000e-01
  %117 = getelementptr inbounds float, ptr %48, i32 %103
  store float %116, ptr %117, align 4, !tbaa !136
  %118 = add nuw nsw i32 %91, 1
  %119 = add nuw nsw i32 %90, 2
  %120 = icmp eq i32 %118, %83
  br i1 %120, label %84, label %89, !llvm.loop !334

121:                                              ; preds = %121, %86
  %122 = phi i32 [ 0, %86 ], [ %138, %121 ]
  %123 = phi i32 [ 0, %86 ], [ %137, %121 ]
  %124 = or i32 %122, 1
  %125 = shl nuw nsw i32 %124, 1
  %126 = sitofp i32 %125 to float
  %127 = fmul float %126, 0x400921FB60000000
  %128 = fdiv float %127, %87
  %129 = fpext float %128 to double
  %130 = tail call double @llvm.cos.f64(double %129)
  %131 = fptrunc double %130 to float
  %132 = getelementptr inbounds float, ptr %69, i32 %122
  store float %131, ptr %132, align 4, !tbaa !136
  %133 = tail call double @llvm.sin.f64(double %129)
  %134 = fptrunc double %133 to float
  %135 = fneg float %134
  %136 = getelementptr inbounds float, ptr %69, i32 %124
  store float %135, ptr %136, align 4, !tbaa !136
  %137 = add nuw nsw i32 %123, 1
  %138 = add nuw nsw i32 %122, 2
  %139 = icmp eq i32 %137, %88
  br i1 %139, label %140, label %121, !llvm.loop !335

140:                                              ; preds = %121, %84
  %141 = add i32 %52, %8
  store i32 %141, ptr %9, align 4, !tbaa !56
  %142 = load ptr, ptr %12, align 4, !tbaa !6
  %143 = icmp eq ptr %142, null
  br i1 %143, label %153, label %144

144:                                              ; preds = %140
  %145 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 17
  %146 = load i32, ptr %145, align 4, !tbaa !153
  %147 = add nsw i32 %146, %8
  %148 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 18
  %149 = load i32, ptr %148, align 4, !tbaa !127
  %150 = icmp sgt i32 %147, %149
  br i1 %150, label %157, label %151

151:                                              ; preds = %144
  %152 = getelementptr inbounds i8, ptr %142, i32 %146
  store i32 %147, ptr %145, align 4, !tbaa !153
  br label %157

153:                                              ; preds = %140
  %154 = icmp eq i32 %8, 0
  br i1 %154, label %157, label %155

155:                                              ; preds = %153
  %156 = tail call ptr @malloc(i32 noundef %8) #24
  br label %157

157:                                              ; preds = %144, %151, %153, %155
  %158 = phi ptr [ %152, %151 ], [ null, %144 ], [ %156, %155 ], [ null, %153 ]
  %159 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 47, i32 %1
  store ptr %158, ptr %159, align 4, !tbaa !17
  %160 = icmp eq ptr %158, null
  br i1 %160, label %277, label %161

161:                                              ; preds = %157
  %162 = icmp sgt i32 %2, 1
  br i1 %162, label %163, label %184

163:                                              ; preds = %161
  %164 = ashr i32 %2, 1
  %165 = sitofp i32 %164 to double
  %166 = tail call i32 @llvm.smax.i32(i32 %164, i32 1)
  br label %167

167:                                              ; preds = %167, %163
  %168 = phi i32 [ 0, %163 ], [ %182, %167 ]
  %169 = sitofp i32 %168 to double
  %170 = fadd double %169, 5.000000e-01
  %171 = fdiv double %170, %165
  %172 = fmul double %171, 5.000000e-01
  %173 = fmul double %172, 0x400921FB60000000
  %174 = tail call double @llvm.sin.f64(double %173)
  %175 = fptrunc double %174 to float
  %176 = fmul float %175, %175
  %177 = fpext float %176 to double
  %178 = fmul double %177, 0x3FF921FB60000000
  %179 = tail call double @llvm.sin.f64(double %178)
  %180 = fptrunc double %179 to float
  %181 = getelementptr inbounds float, ptr %158, i32 %168
  store float %180, ptr %181, align 4, !tbaa !136
  %182 = add nuw nsw i32 %168, 1
  %183 = icmp eq i32 %182, %166
  br i1 %183, label %184, label %167, !llvm.loop !336

184:                                              ; preds = %167, %161
  %185 = ashr i32 %2, 2
  %186 = and i32 %185, -2
  %187 = add nsw i32 %186, 7
  %188 = and i32 %187, -8
  %189 = add i32 %141, %188
  store i32 %189, ptr %9, align 4, !tbaa !56
  %190 = load ptr, ptr %12, align 4, !tbaa !6
  %191 = icmp eq ptr %190, null
  br i1 %191, label %201, label %192

192:                                              ; preds = %184
  %193 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 17
  %194 = load i32, ptr %193, align 4, !tbaa !153
  %195 = add nsw i32 %194, %188
  %196 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 18
  %197 = load i32, ptr %196, align 4, !tbaa !127
  %198 = icmp sgt i32 %195, %197
  br i1 %198, label %205, label %199

199:                                              ; preds = %192
  %200 = getelementptr inbounds i8, ptr %190, i32 %194
  store i32 %195, ptr %193, align 4, !tbaa !153
  br label %205

201:                                              ; preds = %184
  %202 = icmp eq i32 %188, 0
  br i1 %202, label %205, label %203

203:                                              ; preds = %201
  %204 = tail call ptr @malloc(i32 noundef %188) #24
  br label %205

205:                                              ; preds = %192, %199, %201, %203
  %206 = phi ptr [ %200, %199 ], [ null, %192 ], [ %204, %203 ], [ null, %201 ]
  %207 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 48, i32 %1
  store ptr %206, ptr %207, align 4, !tbaa !17
  %208 = icmp eq ptr %206, null
  br i1 %208, label %277, label %209

209:                                              ; preds = %205
  %210 = icmp slt i32 %2, 0
  br i1 %210, label %263, label %211

211:                                              ; preds = %209
  %212 = icmp slt i32 %2, 16384
  br i1 %212, label %213, label %233

213:                                              ; preds = %211
  %214 = icmp slt i32 %2, 16
  br i1 %214, label %215, label %219

215:                                              ; preds = %213
  %216 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %2
  %217 = load i8, ptr %216, align 1, !tbaa !81
  %218 = sext i8 %217 to i32
  br label %263

219:                                              ; preds = %213
  %220 = icmp slt i32 %2, 512
  br i1 %220, label %221, label %227

221:                                              ; preds = %219
  %222 = ashr i32 %2, 5
  %223 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %222
  %224 = load i8, ptr %223, align 1, !tbaa !81
  %225 = sext i8 %224 to i32
  %226 = add nsw i32 %225, 5
  br label %263

227:                                              ; preds = %219
  %228 = ashr i32 %2, 10
  %229 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %228
  %230 = load i8, ptr %229, align 1, !tbaa !81
  %231 = sext i8 %230 to i32
  %232 = add nsw i32 %231, 10
  br label %263

233:                                              ; preds = %211
  %234 = icmp slt i32 %2, 16777216
  br i1 %234, label %235, label %249

235:                                              ; preds = %233
  %236 = icmp slt i32 %2, 524288
  br i1 %236, label %237, label %243

237:                                              ; preds = %235
  %238 = ashr i32 %2, 15
  %239 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %238
  %240 = load i8, ptr %239, align 1, !tbaa !81
  %241 = sext i8 %240 to i32
  %242 = add nsw i32 %241, 15
  br label %263

243:                                              ; preds = %235
  %244 = ashr i32 %2, 20
  %245 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %244
  %246 = load i8, ptr %245, align 1, !tbaa !81
  %247 = sext i8 %246 to i32
  %248 = add nsw i32 %247, 20
  br label %263

249:                                              ; preds = %233
  %250 = icmp slt i32 %2, 536870912
  br i1 %250, label %251, label %257

251:                                              ; preds = %249
  %252 = ashr i32 %2, 25
  %253 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %252
  %254 = load i8, ptr %253, align 1, !tbaa !81
  %255 = sext i8 %254 to i32
  %256 = add nsw i32 %255, 25
  br label %263

257:                                              ; preds = %249
  %258 = ashr i32 %2, 30
  %259 = getelementptr inbounds [16 x i8], ptr @ilog.log2_4, i32 0, i32 %258
  %260 = load i8, ptr %259, align 1, !tbaa !81
  %261 = sext i8 %260 to i32
  %262 = add nsw i32 %261, 30
  br label %263

263:                                              ; preds = %257, %251, %243, %237, %227, %221, %215, %209
  %264 = phi i32 [ %218, %215 ], [ %226, %221 ], [ %232, %227 ], [ %242, %237 ], [ %248, %243 ], [ %256, %251 ], [ %262, %257 ], [ 0, %209 ]
  br i1 %85, label %265, label %279

265:                                              ; preds = %263
  %266 = sub i32 36, %264
  %267 = tail call i32 @llvm.smax.i32(i32 %78, i32 1)
  br label %268

268:                                              ; preds = %268, %265
  %269 = phi i32 [ 0, %265 ], [ %275, %268 ]
  %270 = tail call i32 @llvm.bitreverse.i32(i32 %269)
  %271 = lshr i32 %270, %266
  %272 = trunc i32 %271 to i16
  %273 = shl i16 %272, 2
  %274 = getelementptr inbounds i16, ptr %206, i32 %269
  store i16 %273, ptr %274, align 2, !tbaa !114
  %275 = add nuw nsw i32 %269, 1
  %276 = icmp eq i32 %275, %267
  br i1 %276, label %279, label %268, !llvm.loop !337

277:                                              ; preds = %205, %157, %68, %73
  %278 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 20
  store i32 3, ptr %278, align 4
  br label %279

279:                                              ; preds = %268, %277, %263
  %280 = phi i32 [ 1, %263 ], [ 0, %277 ], [ 1, %268 ]
  ret i32 %280
}

; Function Attrs: argmemonly mustprogress nofree norecurse nosync nounwind readonly willreturn
define internal i32 @uint32_compare(ptr nocapture noundef readonly %0, ptr nocapture noundef readonly %1) #1 {
  %3 = load i32, ptr %0, align 4, !tbaa !77
  %4 = load i32, ptr %1, align 4, !tbaa !77
  %5 = icmp ult i32 %3, %4
  %6 = icmp ugt i32 %3, %4
  %7 = zext i1 %6 to i32
  %8 = select i1 %5, i32 -1, i32 %7
  ret i32 %8
}

; Function Attrs: mustprogress nofree nosync nounwind readnone willreturn
declare double @ldexp(double noundef, i32 noundef) local_unnamed_addr #21

; Function Attrs: mustprogress nocallback nofree nosync nounwind readnone speculatable willreturn
declare double @llvm.log.f64(double) #17

; Function Attrs: mustprogress nocallback nofree nosync nounwind readnone speculatable willreturn
declare double @llvm.exp.f64(double) #17

; Function Attrs: mustprogress nocallback nofree nosync nounwind readnone speculatable willreturn
declare double @llvm.floor.f64(double) #17

; Function Attrs: mustprogress nocallback nofree nosync nounwind readnone speculatable willreturn
declare double @llvm.pow.f64(double, double) #17

; Function Attrs: mustprogress nocallback nofree nosync nounwind readnone speculatable willreturn
declare double @llvm.cos.f64(double) #17

; Function Attrs: mustprogress nocallback nofree nosync nounwind readnone speculatable willreturn
declare double @llvm.sin.f64(double) #17

; Function Attrs: nofree nosync nounwind
define internal fastcc i32 @get_seek_page_info(ptr nocapture noundef %0, ptr nocapture noundef %1) unnamed_addr #6 {
  %3 = alloca [255 x i8], align 1
  call void @llvm.lifetime.start.p0(i64 255, ptr nonnull %3) #23
  %4 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 12
  %5 = load i8, ptr %4, align 4, !tbaa !76
  %6 = icmp eq i8 %5, 0
  br i1 %6, label %7, label %15

7:                                                ; preds = %2
  %8 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %9 = load ptr, ptr %8, align 4, !tbaa !94
  %10 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 9
  %11 = load ptr, ptr %10, align 4, !tbaa !226
  %12 = ptrtoint ptr %9 to i32
  %13 = ptrtoint ptr %11 to i32
  %14 = sub i32 %12, %13
  br label %15

15:                                               ; preds = %2, %7
  %16 = phi i32 [ %14, %7 ], [ 0, %2 ]
  store i32 %16, ptr %1, align 4, !tbaa !234
  %17 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 8
  %18 = load ptr, ptr %17, align 4, !tbaa !94
  %19 = getelementptr inbounds i8, ptr %18, i32 27
  %20 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 10
  %21 = load ptr, ptr %20, align 4, !tbaa !95
  %22 = icmp ugt ptr %19, %21
  br i1 %22, label %23, label %25

23:                                               ; preds = %15
  %24 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %24, align 4, !tbaa !99
  br label %58

25:                                               ; preds = %15
  %26 = load i8, ptr %18, align 1
  %27 = getelementptr inbounds i8, ptr %18, i32 1
  %28 = load i8, ptr %27, align 1
  %29 = getelementptr inbounds i8, ptr %18, i32 2
  %30 = load i8, ptr %29, align 1
  %31 = getelementptr inbounds i8, ptr %18, i32 3
  %32 = load i8, ptr %31, align 1
  %33 = getelementptr inbounds i8, ptr %18, i32 6
  %34 = load i8, ptr %33, align 1
  %35 = getelementptr inbounds i8, ptr %18, i32 7
  %36 = load i8, ptr %35, align 1
  %37 = getelementptr inbounds i8, ptr %18, i32 8
  %38 = load i8, ptr %37, align 1
  %39 = getelementptr inbounds i8, ptr %18, i32 9
  %40 = load i8, ptr %39, align 1
  %41 = getelementptr inbounds i8, ptr %18, i32 26
  %42 = load i8, ptr %41, align 1
  store ptr %19, ptr %17, align 4, !tbaa !94
  %43 = icmp ne i8 %26, 79
  %44 = icmp ne i8 %28, 103
  %45 = select i1 %43, i1 true, i1 %44
  %46 = icmp ne i8 %30, 103
  %47 = select i1 %45, i1 true, i1 %46
  %48 = icmp ne i8 %32, 83
  %49 = select i1 %47, i1 true, i1 %48
  %50 = zext i8 %42 to i32
  %51 = zext i8 %34 to i32
  %52 = zext i8 %36 to i32
  %53 = shl nuw nsw i32 %52, 8
  %54 = zext i8 %38 to i32
  %55 = shl nuw nsw i32 %54, 16
  %56 = zext i8 %40 to i32
  %57 = shl nuw i32 %56, 24
  br label %58

58:                                               ; preds = %23, %25
  %59 = phi i32 [ 0, %23 ], [ %50, %25 ]
  %60 = phi i32 [ 0, %23 ], [ %57, %25 ]
  %61 = phi i32 [ 0, %23 ], [ %55, %25 ]
  %62 = phi i32 [ 0, %23 ], [ %53, %25 ]
  %63 = phi i32 [ 0, %23 ], [ %51, %25 ]
  %64 = phi i1 [ undef, %23 ], [ %49, %25 ]
  br i1 %64, label %103, label %65

65:                                               ; preds = %58
  %66 = load ptr, ptr %17, align 4, !tbaa !94
  %67 = getelementptr inbounds i8, ptr %66, i32 %59
  %68 = icmp ugt ptr %67, %21
  br i1 %68, label %69, label %71

69:                                               ; preds = %65
  %70 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 1, ptr %70, align 4, !tbaa !99
  br label %72

71:                                               ; preds = %65
  call void @llvm.memcpy.p0.p0.i32(ptr nonnull align 1 %3, ptr align 1 %66, i32 %59, i1 false)
  store ptr %67, ptr %17, align 4, !tbaa !94
  br label %72

72:                                               ; preds = %69, %71
  %73 = icmp eq i32 %59, 0
  br i1 %73, label %83, label %74

74:                                               ; preds = %72, %74
  %75 = phi i32 [ %80, %74 ], [ 0, %72 ]
  %76 = phi i32 [ %81, %74 ], [ 0, %72 ]
  %77 = getelementptr inbounds [255 x i8], ptr %3, i32 0, i32 %76
  %78 = load i8, ptr %77, align 1, !tbaa !81
  %79 = zext i8 %78 to i32
  %80 = add nuw nsw i32 %75, %79
  %81 = add nuw nsw i32 %76, 1
  %82 = icmp eq i32 %81, %59
  br i1 %82, label %83, label %74, !llvm.loop !338

83:                                               ; preds = %74, %72
  %84 = phi i32 [ 0, %72 ], [ %80, %74 ]
  %85 = add i32 %16, 27
  %86 = add i32 %85, %59
  %87 = add i32 %86, %84
  %88 = getelementptr inbounds %struct.ProbedPage, ptr %1, i32 0, i32 1
  store i32 %87, ptr %88, align 4, !tbaa !230
  %89 = or i32 %61, %60
  %90 = or i32 %89, %62
  %91 = or i32 %90, %63
  %92 = getelementptr inbounds %struct.ProbedPage, ptr %1, i32 0, i32 2
  store i32 %91, ptr %92, align 4, !tbaa !229
  br i1 %6, label %93, label %103

93:                                               ; preds = %83
  %94 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 19
  store i32 0, ptr %94, align 4, !tbaa !99
  %95 = getelementptr inbounds %struct.stb_vorbis, ptr %0, i32 0, i32 9
  %96 = load ptr, ptr %95, align 4, !tbaa !226
  %97 = getelementptr inbounds i8, ptr %96, i32 %16
  %98 = icmp uge ptr %97, %21
  %99 = icmp slt i32 %16, 0
  %100 = or i1 %99, %98
  br i1 %100, label %101, label %102

101:                                              ; preds = %93
  store ptr %21, ptr %17, align 4, !tbaa !94
  store i32 1, ptr %94, align 4, !tbaa !99
  br label %103

102:                                              ; preds = %93
  store ptr %97, ptr %17, align 4, !tbaa !94
  br label %103

103:                                              ; preds = %102, %101, %83, %58
  %104 = phi i32 [ 0, %58 ], [ 1, %83 ], [ 1, %101 ], [ 1, %102 ]
  call void @llvm.lifetime.end.p0(i64 255, ptr nonnull %3) #23
  ret i32 %104
}

; Function Attrs: mustprogress nocallback nofree nosync nounwind readnone speculatable willreturn
declare double @llvm.fmuladd.f64(double, double, double) #17

; Function Attrs: nocallback nofree nosync nounwind readnone speculatable willreturn
declare { i32, i1 } @llvm.umul.with.overflow.i32(i32, i32) #22

; Function Attrs: nocallback nofree nosync nounwind readnone speculatable willreturn
declare i32 @llvm.smin.i32(i32, i32) #22

; Function Attrs: nocallback nofree nosync nounwind readnone speculatable willreturn
declare i32 @llvm.abs.i32(i32, i1 immarg) #22

; Function Attrs: nocallback nofree nosync nounwind readnone speculatable willreturn
declare i32 @llvm.bitreverse.i32(i32) #22

; Function Attrs: nocallback nofree nosync nounwind readnone speculatable willreturn
declare i32 @llvm.smax.i32(i32, i32) #22

; Function Attrs: nocallback nofree nosync nounwind readnone speculatable willreturn
declare i32 @llvm.umin.i32(i32, i32) #22

; Function Attrs: nocallback nofree nosync nounwind readnone speculatable willreturn
declare i32 @llvm.usub.sat.i32(i32, i32) #22

; Function Attrs: nocallback nofree nosync nounwind readnone speculatable willreturn
declare i32 @llvm.umax.i32(i32, i32) #22

attributes #0 = { nounwind "frame-pointer"="all" "min-legal-vector-width"="0" "no-trapping-math"="true" "stack-protector-buffer-size"="8" "target-cpu"="cortex-a5" "target-features"="+armv7-a,+d32,+dsp,+fp64,+neon,+vfp2,+vfp2sp,+vfp3,+vfp3d16,+vfp3d16sp,+vfp3sp,-aes,-bf16,-cdecp0,-cdecp1,-cdecp2,-cdecp3,-cdecp4,-cdecp5,-cdecp6,-cdecp7,-crc,-crypto,-dotprod,-fp-armv8,-fp-armv8d16,-fp-armv8d16sp,-fp-armv8sp,-fp16,-fp16fml,-fullfp16,-hwdiv,-hwdiv-arm,-i8mm,-lob,-mve,-mve.fp,-pacbti,-ras,-sb,-sha2,-thumb-mode,-vfp4,-vfp4d16,-vfp4d16sp,-vfp4sp" }
attributes #1 = { argmemonly mustprogress nofree norecurse nosync nounwind readonly willreturn "frame-pointer"="all" "min-legal-vector-width"="0" "no-trapping-math"="true" "stack-protector-buffer-size"="8" "target-cpu"="cortex-a5" "target-features"="+armv7-a,+d32,+dsp,+fp64,+neon,+vfp2,+vfp2sp,+vfp3,+vfp3d16,+vfp3d16sp,+vfp3sp,-aes,-bf16,-cdecp0,-cdecp1,-cdecp2,-cdecp3,-cdecp4,-cdecp5,-cdecp6,-cdecp7,-crc,-crypto,-dotprod,-fp-armv8,-fp-armv8d16,-fp-armv8d16sp,-fp-armv8sp,-fp16,-fp16fml,-fullfp16,-hwdiv,-hwdiv-arm,-i8mm,-lob,-mve,-mve.fp,-pacbti,-ras,-sb,-sha2,-thumb-mode,-vfp4,-vfp4d16,-vfp4d16sp,-vfp4sp" }
attributes #2 = { argmemonly mustprogress nofree norecurse nosync nounwind willreturn "frame-pointer"="all" "min-legal-vector-width"="0" "no-trapping-math"="true" "stack-protector-buffer-size"="8" "target-cpu"="cortex-a5" "target-features"="+armv7-a,+d32,+dsp,+fp64,+neon,+vfp2,+vfp2sp,+vfp3,+vfp3d16,+vfp3d16sp,+vfp3sp,-aes,-bf16,-cdecp0,-cdecp1,-cdecp2,-cdecp3,-cdecp4,-cdecp5,-cdecp6,-cdecp7,-crc,-crypto,-dotprod,-fp-armv8,-fp-armv8d16,-fp-armv8d16sp,-fp-armv8sp,-fp16,-fp16fml,-fullfp16,-hwdiv,-hwdiv-arm,-i8mm,-lob,-mve,-mve.fp,-pacbti,-ras,-sb,-sha2,-thumb-mode,-vfp4,-vfp4d16,-vfp4d16sp,-vfp4sp" }
attributes #3 = { argmemonly mustprogress nocallback nofree nosync nounwind willreturn }
attributes #4 = { argmemonly mustprogress nofree norecurse nosync nounwind willreturn writeonly "frame-pointer"="all" "min-legal-vector-width"="0" "no-trapping-math"="true" "stack-protector-buffer-size"="8" "target-cpu"="cortex-a5" "target-features"="+armv7-a,+d32,+dsp,+fp64,+neon,+vfp2,+vfp2sp,+vfp3,+vfp3d16,+vfp3d16sp,+vfp3sp,-aes,-bf16,-cdecp0,-cdecp1,-cdecp2,-cdecp3,-cdecp4,-cdecp5,-cdecp6,-cdecp7,-crc,-crypto,-dotprod,-fp-armv8,-fp-armv8d16,-fp-armv8d16sp,-fp-armv8sp,-fp16,-fp16fml,-fullfp16,-hwdiv,-hwdiv-arm,-i8mm,-lob,-mve,-mve.fp,-pacbti,-ras,-sb,-sha2,-thumb-mode,-vfp4,-vfp4d16,-vfp4d16sp,-vfp4sp" }
attributes #5 = { nofree nounwind "frame-pointer"="all" "min-legal-vector-width"="0" "no-trapping-math"="true" "stack-protector-buffer-size"="8" "target-cpu"="cortex-a5" "target-features"="+armv7-a,+d32,+dsp,+fp64,+neon,+vfp2,+vfp2sp,+vfp3,+vfp3d16,+vfp3d16sp,+vfp3sp,-aes,-bf16,-cdecp0,-cdecp1,-cdecp2,-cdecp3,-cdecp4,-cdecp5,-cdecp6,-cdecp7,-crc,-crypto,-dotprod,-fp-armv8,-fp-armv8d16,-fp-armv8d16sp,-fp-armv8sp,-fp16,-fp16fml,-fullfp16,-hwdiv,-hwdiv-arm,-i8mm,-lob,-mve,-mve.fp,-pacbti,-ras,-sb,-sha2,-thumb-mode,-vfp4,-vfp4d16,-vfp4d16sp,-vfp4sp" }
attributes #6 = { nofree nosync nounwind "frame-pointer"="all" "min-legal-vector-width"="0" "no-trapping-math"="true" "stack-protector-buffer-size"="8" "target-cpu"="cortex-a5" "target-features"="+armv7-a,+d32,+dsp,+fp64,+neon,+vfp2,+vfp2sp,+vfp3,+vfp3d16,+vfp3d16sp,+vfp3sp,-aes,-bf16,-cdecp0,-cdecp1,-cdecp2,-cdecp3,-cdecp4,-cdecp5,-cdecp6,-cdecp7,-crc,-crypto,-dotprod,-fp-armv8,-fp-armv8d16,-fp-armv8d16sp,-fp-armv8sp,-fp16,-fp16fml,-fullfp16,-hwdiv,-hwdiv-arm,-i8mm,-lob,-mve,-mve.fp,-pacbti,-ras,-sb,-sha2,-thumb-mode,-vfp4,-vfp4d16,-vfp4d16sp,-vfp4sp" }
attributes #7 = { argmemonly mustprogress nocallback nofree nounwind willreturn }
attributes #8 = { "frame-pointer"="all" "no-trapping-math"="true" "stack-protector-buffer-size"="8" "target-cpu"="cortex-a5" "target-features"="+armv7-a,+d32,+dsp,+fp64,+neon,+vfp2,+vfp2sp,+vfp3,+vfp3d16,+vfp3d16sp,+vfp3sp,-aes,-bf16,-cdecp0,-cdecp1,-cdecp2,-cdecp3,-cdecp4,-cdecp5,-cdecp6,-cdecp7,-crc,-crypto,-dotprod,-fp-armv8,-fp-armv8d16,-fp-armv8d16sp,-fp-armv8sp,-fp16,-fp16fml,-fullfp16,-hwdiv,-hwdiv-arm,-i8mm,-lob,-mve,-mve.fp,-pacbti,-ras,-sb,-sha2,-thumb-mode,-vfp4,-vfp4d16,-vfp4d16sp,-vfp4sp" }
attributes #9 = { mustprogress nofree norecurse nosync nounwind willreturn "frame-pointer"="all" "min-legal-vector-width"="0" "no-trapping-math"="true" "stack-protector-buffer-size"="8" "target-cpu"="cortex-a5" "target-features"="+armv7-a,+d32,+dsp,+fp64,+neon,+vfp2,+vfp2sp,+vfp3,+vfp3d16,+vfp3d16sp,+vfp3sp,-aes,-bf16,-cdecp0,-cdecp1,-cdecp2,-cdecp3,-cdecp4,-cdecp5,-cdecp6,-cdecp7,-crc,-crypto,-dotprod,-fp-armv8,-fp-armv8d16,-fp-armv8d16sp,-fp-armv8sp,-fp16,-fp16fml,-fullfp16,-hwdiv,-hwdiv-arm,-i8mm,-lob,-mve,-mve.fp,-pacbti,-ras,-sb,-sha2,-thumb-mode,-vfp4,-vfp4d16,-vfp4d16sp,-vfp4sp" }
attributes #10 = { inaccessiblememonly mustprogress nofree nounwind willreturn allockind("alloc,uninitialized") allocsize(0) "alloc-family"="malloc" "frame-pointer"="all" "no-trapping-math"="true" "stack-protector-buffer-size"="8" "target-cpu"="cortex-a5" "target-features"="+armv7-a,+d32,+dsp,+fp64,+neon,+vfp2,+vfp2sp,+vfp3,+vfp3d16,+vfp3d16sp,+vfp3sp,-aes,-bf16,-cdecp0,-cdecp1,-cdecp2,-cdecp3,-cdecp4,-cdecp5,-cdecp6,-cdecp7,-crc,-crypto,-dotprod,-fp-armv8,-fp-armv8d16,-fp-armv8d16sp,-fp-armv8sp,-fp16,-fp16fml,-fullfp16,-hwdiv,-hwdiv-arm,-i8mm,-lob,-mve,-mve.fp,-pacbti,-ras,-sb,-sha2,-thumb-mode,-vfp4,-vfp4d16,-vfp4d16sp,-vfp4sp" }
attributes #11 = { inaccessiblemem_or_argmemonly mustprogress nounwind willreturn allockind("realloc") allocsize(1) "alloc-family"="malloc" "frame-pointer"="all" "no-trapping-math"="true" "stack-protector-buffer-size"="8" "target-cpu"="cortex-a5" "target-features"="+armv7-a,+d32,+dsp,+fp64,+neon,+vfp2,+vfp2sp,+vfp3,+vfp3d16,+vfp3d16sp,+vfp3sp,-aes,-bf16,-cdecp0,-cdecp1,-cdecp2,-cdecp3,-cdecp4,-cdecp5,-cdecp6,-cdecp7,-crc,-crypto,-dotprod,-fp-armv8,-fp-armv8d16,-fp-armv8d16sp,-fp-armv8sp,-fp16,-fp16fml,-fullfp16,-hwdiv,-hwdiv-arm,-i8mm,-lob,-mve,-mve.fp,-pacbti,-ras,-sb,-sha2,-thumb-mode,-vfp4,-vfp4d16,-vfp4d16sp,-vfp4sp" }
attributes #12 = { inaccessiblemem_or_argmemonly mustprogress nounwind willreturn allockind("free") "alloc-family"="malloc" "frame-pointer"="all" "no-trapping-math"="true" "stack-protector-buffer-size"="8" "target-cpu"="cortex-a5" "target-features"="+armv7-a,+d32,+dsp,+fp64,+neon,+vfp2,+vfp2sp,+vfp3,+vfp3d16,+vfp3d16sp,+vfp3sp,-aes,-bf16,-cdecp0,-cdecp1,-cdecp2,-cdecp3,-cdecp4,-cdecp5,-cdecp6,-cdecp7,-crc,-crypto,-dotprod,-fp-armv8,-fp-armv8d16,-fp-armv8d16sp,-fp-armv8sp,-fp16,-fp16fml,-fullfp16,-hwdiv,-hwdiv-arm,-i8mm,-lob,-mve,-mve.fp,-pacbti,-ras,-sb,-sha2,-thumb-mode,-vfp4,-vfp4d16,-vfp4d16sp,-vfp4sp" }
attributes #13 = { argmemonly mustprogress nocallback nofree nounwind willreturn writeonly }
attributes #14 = { argmemonly mustprogress nofree nounwind readonly willreturn "frame-pointer"="all" "no-trapping-math"="true" "stack-protector-buffer-size"="8" "target-cpu"="cortex-a5" "target-features"="+armv7-a,+d32,+dsp,+fp64,+neon,+vfp2,+vfp2sp,+vfp3,+vfp3d16,+vfp3d16sp,+vfp3sp,-aes,-bf16,-cdecp0,-cdecp1,-cdecp2,-cdecp3,-cdecp4,-cdecp5,-cdecp6,-cdecp7,-crc,-crypto,-dotprod,-fp-armv8,-fp-armv8d16,-fp-armv8d16sp,-fp-armv8sp,-fp16,-fp16fml,-fullfp16,-hwdiv,-hwdiv-arm,-i8mm,-lob,-mve,-mve.fp,-pacbti,-ras,-sb,-sha2,-thumb-mode,-vfp4,-vfp4d16,-vfp4d16sp,-vfp4sp" }
attributes #15 = { mustprogress nofree norecurse nosync nounwind readnone willreturn "frame-pointer"="all" "min-legal-vector-width"="0" "no-trapping-math"="true" "stack-protector-buffer-size"="8" "target-cpu"="cortex-a5" "target-features"="+armv7-a,+d32,+dsp,+fp64,+neon,+vfp2,+vfp2sp,+vfp3,+vfp3d16,+vfp3d16sp,+vfp3sp,-aes,-bf16,-cdecp0,-cdecp1,-cdecp2,-cdecp3,-cdecp4,-cdecp5,-cdecp6,-cdecp7,-crc,-crypto,-dotprod,-fp-armv8,-fp-armv8d16,-fp-armv8d16sp,-fp-armv8sp,-fp16,-fp16fml,-fullfp16,-hwdiv,-hwdiv-arm,-i8mm,-lob,-mve,-mve.fp,-pacbti,-ras,-sb,-sha2,-thumb-mode,-vfp4,-vfp4d16,-vfp4d16sp,-vfp4sp" }
attributes #16 = { mustprogress nofree nounwind willreturn "frame-pointer"="all" "min-legal-vector-width"="0" "no-trapping-math"="true" "stack-protector-buffer-size"="8" "target-cpu"="cortex-a5" "target-features"="+armv7-a,+d32,+dsp,+fp64,+neon,+vfp2,+vfp2sp,+vfp3,+vfp3d16,+vfp3d16sp,+vfp3sp,-aes,-bf16,-cdecp0,-cdecp1,-cdecp2,-cdecp3,-cdecp4,-cdecp5,-cdecp6,-cdecp7,-crc,-crypto,-dotprod,-fp-armv8,-fp-armv8d16,-fp-armv8d16sp,-fp-armv8sp,-fp16,-fp16fml,-fullfp16,-hwdiv,-hwdiv-arm,-i8mm,-lob,-mve,-mve.fp,-pacbti,-ras,-sb,-sha2,-thumb-mode,-vfp4,-vfp4d16,-vfp4d16sp,-vfp4sp" }
attributes #17 = { mustprogress nocallback nofree nosync nounwind readnone speculatable willreturn }
attributes #18 = { mustprogress nofree nosync nounwind readnone willreturn "frame-pointer"="all" "min-legal-vector-width"="0" "no-trapping-math"="true" "stack-protector-buffer-size"="8" "target-cpu"="cortex-a5" "target-features"="+armv7-a,+d32,+dsp,+fp64,+neon,+vfp2,+vfp2sp,+vfp3,+vfp3d16,+vfp3d16sp,+vfp3sp,-aes,-bf16,-cdecp0,-cdecp1,-cdecp2,-cdecp3,-cdecp4,-cdecp5,-cdecp6,-cdecp7,-crc,-crypto,-dotprod,-fp-armv8,-fp-armv8d16,-fp-armv8d16sp,-fp-armv8sp,-fp16,-fp16fml,-fullfp16,-hwdiv,-hwdiv-arm,-i8mm,-lob,-mve,-mve.fp,-pacbti,-ras,-sb,-sha2,-thumb-mode,-vfp4,-vfp4d16,-vfp4d16sp,-vfp4sp" }
attributes #19 = { nofree "frame-pointer"="all" "no-trapping-math"="true" "stack-protector-buffer-size"="8" "target-cpu"="cortex-a5" "target-features"="+armv7-a,+d32,+dsp,+fp64,+neon,+vfp2,+vfp2sp,+vfp3,+vfp3d16,+vfp3d16sp,+vfp3sp,-aes,-bf16,-cdecp0,-cdecp1,-cdecp2,-cdecp3,-cdecp4,-cdecp5,-cdecp6,-cdecp7,-crc,-crypto,-dotprod,-fp-armv8,-fp-armv8d16,-fp-armv8d16sp,-fp-armv8sp,-fp16,-fp16fml,-fullfp16,-hwdiv,-hwdiv-arm,-i8mm,-lob,-mve,-mve.fp,-pacbti,-ras,-sb,-sha2,-thumb-mode,-vfp4,-vfp4d16,-vfp4d16sp,-vfp4sp" }
attributes #20 = { argmemonly nofree norecurse nosync nounwind "frame-pointer"="all" "min-legal-vector-width"="0" "no-trapping-math"="true" "stack-protector-buffer-size"="8" "target-cpu"="cortex-a5" "target-features"="+armv7-a,+d32,+dsp,+fp64,+neon,+vfp2,+vfp2sp,+vfp3,+vfp3d16,+vfp3d16sp,+vfp3sp,-aes,-bf16,-cdecp0,-cdecp1,-cdecp2,-cdecp3,-cdecp4,-cdecp5,-cdecp6,-cdecp7,-crc,-crypto,-dotprod,-fp-armv8,-fp-armv8d16,-fp-armv8d16sp,-fp-armv8sp,-fp16,-fp16fml,-fullfp16,-hwdiv,-hwdiv-arm,-i8mm,-lob,-mve,-mve.fp,-pacbti,-ras,-sb,-sha2,-thumb-mode,-vfp4,-vfp4d16,-vfp4d16sp,-vfp4sp" }
attributes #21 = { mustprogress nofree nosync nounwind readnone willreturn "frame-pointer"="all" "no-trapping-math"="true" "stack-protector-buffer-size"="8" "target-cpu"="cortex-a5" "target-features"="+armv7-a,+d32,+dsp,+fp64,+neon,+vfp2,+vfp2sp,+vfp3,+vfp3d16,+vfp3d16sp,+vfp3sp,-aes,-bf16,-cdecp0,-cdecp1,-cdecp2,-cdecp3,-cdecp4,-cdecp5,-cdecp6,-cdecp7,-crc,-crypto,-dotprod,-fp-armv8,-fp-armv8d16,-fp-armv8d16sp,-fp-armv8sp,-fp16,-fp16fml,-fullfp16,-hwdiv,-hwdiv-arm,-i8mm,-lob,-mve,-mve.fp,-pacbti,-ras,-sb,-sha2,-thumb-mode,-vfp4,-vfp4d16,-vfp4d16sp,-vfp4sp" }
attributes #22 = { nocallback nofree nosync nounwind readnone speculatable willreturn }
attributes #23 = { nounwind }
attributes #24 = { allocsize(0) }
attributes #25 = { allocsize(1) }
attributes #26 = { nounwind readnone willreturn }

!llvm.module.flags = !{!0, !1, !2, !3, !4}
!llvm.ident = !{!5}

!0 = !{i32 1, !"wchar_size", i32 4}
!1 = !{i32 1, !"min_enum_size", i32 4}
!2 = !{i32 7, !"PIC Level", i32 2}
!3 = !{i32 7, !"PIE Level", i32 2}
!4 = !{i32 7, !"frame-pointer", i32 2}
!5 = !{!"Debian clang version 15.0.6"}
!6 = !{!7, !11, i64 80}
!7 = !{!"stb_vorbis", !8, i64 0, !8, i64 4, !8, i64 8, !8, i64 12, !8, i64 16, !11, i64 20, !8, i64 24, !11, i64 28, !11, i64 32, !11, i64 36, !11, i64 40, !8, i64 44, !9, i64 48, !8, i64 52, !12, i64 56, !12, i64 68, !13, i64 80, !8, i64 88, !8, i64 92, !8, i64 96, !9, i64 100, !9, i64 104, !8, i64 112, !8, i64 116, !8, i64 120, !11, i64 124, !8, i64 128, !9, i64 132, !11, i64 260, !8, i64 264, !9, i64 268, !11, i64 396, !8, i64 400, !11, i64 404, !8, i64 408, !9, i64 412, !8, i64 796, !9, i64 800, !9, i64 864, !9, i64 928, !8, i64 992, !9, i64 996, !8, i64 1060, !8, i64 1064, !9, i64 1068, !9, i64 1076, !9, i64 1084, !9, i64 1092, !9, i64 1100, !8, i64 1108, !8, i64 1112, !8, i64 1116, !9, i64 1120, !9, i64 1375, !9, i64 1376, !9, i64 1377, !8, i64 1380, !8, i64 1384, !8, i64 1388, !8, i64 1392, !8, i64 1396, !8, i64 1400, !8, i64 1404, !8, i64 1408, !8, i64 1412, !8, i64 1416, !8, i64 1420, !9, i64 1424, !8, i64 1504, !8, i64 1508}
!8 = !{!"int", !9, i64 0}
!9 = !{!"omnipotent char", !10, i64 0}
!10 = !{!"Simple C/C++ TBAA"}
!11 = !{!"any pointer", !9, i64 0}
!12 = !{!"", !8, i64 0, !8, i64 4, !8, i64 8}
!13 = !{!"", !11, i64 0, !8, i64 4}
!14 = !{!7, !11, i64 20}
!15 = !{!7, !8, i64 24}
!16 = !{!7, !11, i64 28}
!17 = !{!11, !11, i64 0}
!18 = distinct !{!18, !19, !20}
!19 = !{!"llvm.loop.mustprogress"}
!20 = !{!"llvm.loop.unroll.disable"}
!21 = !{!7, !11, i64 396}
!22 = !{!7, !8, i64 264}
!23 = !{!24, !11, i64 16}
!24 = !{!"", !8, i64 0, !8, i64 4, !8, i64 8, !9, i64 12, !9, i64 13, !11, i64 16, !11, i64 20}
!25 = !{!7, !11, i64 124}
!26 = !{!24, !9, i64 13}
!27 = !{!28, !8, i64 4}
!28 = !{!"", !8, i64 0, !8, i64 4, !11, i64 8, !29, i64 12, !29, i64 16, !9, i64 20, !9, i64 21, !9, i64 22, !9, i64 23, !8, i64 24, !11, i64 28, !11, i64 32, !9, i64 36, !11, i64 2084, !11, i64 2088, !8, i64 2092}
!29 = !{!"float", !9, i64 0}
!30 = distinct !{!30, !19, !20}
!31 = !{!24, !11, i64 20}
!32 = distinct !{!32, !19, !20}
!33 = !{!7, !8, i64 120}
!34 = !{!28, !11, i64 8}
!35 = !{!28, !11, i64 28}
!36 = !{!28, !11, i64 32}
!37 = !{!28, !11, i64 2084}
!38 = !{!28, !11, i64 2088}
!39 = distinct !{!39, !19, !20}
!40 = !{!7, !11, i64 260}
!41 = !{!7, !11, i64 404}
!42 = !{!7, !8, i64 400}
!43 = !{!44, !11, i64 4}
!44 = !{!"", !45, i64 0, !11, i64 4, !9, i64 8, !9, i64 9, !9, i64 24}
!45 = !{!"short", !9, i64 0}
!46 = distinct !{!46, !19, !20}
!47 = !{!7, !8, i64 4}
!48 = distinct !{!48, !19, !20}
!49 = distinct !{!49, !19, !20}
!50 = !{!7, !8, i64 1064}
!51 = !{!7, !8, i64 1060}
!52 = !{!53, !8, i64 4}
!53 = !{!"", !8, i64 0, !8, i64 4, !8, i64 8, !8, i64 12, !8, i64 16, !8, i64 20}
!54 = !{!7, !8, i64 0}
!55 = !{!53, !8, i64 0}
!56 = !{!7, !8, i64 8}
!57 = !{!53, !8, i64 8}
!58 = !{!7, !8, i64 16}
!59 = !{!53, !8, i64 12}
!60 = !{!7, !8, i64 12}
!61 = !{!53, !8, i64 16}
!62 = !{!7, !8, i64 116}
!63 = !{!53, !8, i64 20}
!64 = !{!65, !11, i64 0}
!65 = !{!"", !11, i64 0, !8, i64 4, !11, i64 8}
!66 = !{!65, !8, i64 4}
!67 = !{!65, !11, i64 8}
!68 = !{!7, !9, i64 100}
!69 = !{!7, !8, i64 992}
!70 = !{!7, !8, i64 1420}
!71 = !{!7, !8, i64 1412}
!72 = !{!7, !9, i64 1377}
!73 = !{!7, !8, i64 1416}
!74 = !{!7, !8, i64 1504}
!75 = !{!7, !8, i64 1508}
!76 = !{!7, !9, i64 48}
!77 = !{!8, !8, i64 0}
!78 = !{!79, !8, i64 12}
!79 = !{!"", !8, i64 0, !8, i64 4, !8, i64 8, !8, i64 12, !8, i64 16}
!80 = distinct !{!80, !19, !20}
!81 = !{!9, !9, i64 0}
!82 = distinct !{!82, !19, !20}
!83 = distinct !{!83, !19, !20}
!84 = distinct !{!84, !19, !20}
!85 = !{!79, !8, i64 4}
!86 = !{!79, !8, i64 8}
!87 = !{!79, !8, i64 0}
!88 = !{!79, !8, i64 16}
!89 = distinct !{!89, !19, !20}
!90 = distinct !{!90, !19, !20}
!91 = !{!7, !8, i64 1380}
!92 = !{i64 0, i64 4, !77, i64 4, i64 4, !77, i64 8, i64 4, !77, i64 12, i64 4, !77, i64 16, i64 4, !77}
!93 = distinct !{!93, !19, !20}
!94 = !{!7, !11, i64 32}
!95 = !{!7, !11, i64 40}
!96 = !{!7, !9, i64 1376}
!97 = !{!7, !8, i64 1384}
!98 = !{!7, !8, i64 1400}
!99 = !{!7, !8, i64 96}
!100 = !{!7, !8, i64 1396}
!101 = distinct !{!101, !19, !20}
!102 = distinct !{!102, !19, !20}
!103 = distinct !{!103, !19, !20}
!104 = !{!7, !8, i64 1116}
!105 = distinct !{!105, !19, !20}
!106 = distinct !{!106, !19, !20}
!107 = distinct !{!107, !19, !20}
!108 = !{!109, !9, i64 0}
!109 = !{!"", !9, i64 0, !9, i64 1, !45, i64 2, !45, i64 4}
!110 = !{!109, !9, i64 1}
!111 = distinct !{!111, !19, !20}
!112 = !{!113, !9, i64 2}
!113 = !{!"", !9, i64 0, !9, i64 1, !9, i64 2}
!114 = !{!45, !45, i64 0}
!115 = !{!116, !9, i64 1588}
!116 = !{!"", !9, i64 0, !9, i64 1, !9, i64 33, !9, i64 49, !9, i64 65, !9, i64 82, !9, i64 338, !9, i64 838, !9, i64 1088, !9, i64 1588, !9, i64 1589, !8, i64 1592}
!117 = !{!116, !9, i64 0}
!118 = !{!7, !8, i64 1392}
!119 = distinct !{!119, !19, !20}
!120 = !{!28, !9, i64 23}
!121 = distinct !{!121, !19, !20}
!122 = distinct !{!122, !19, !20}
!123 = !{!116, !8, i64 1592}
!124 = distinct !{!124, !19, !20}
!125 = distinct !{!125, !19, !20}
!126 = !{!7, !8, i64 84}
!127 = !{!7, !8, i64 92}
!128 = !{!44, !45, i64 0}
!129 = !{!44, !9, i64 8}
!130 = !{!113, !9, i64 0}
!131 = !{!113, !9, i64 1}
!132 = distinct !{!132, !19, !20}
!133 = distinct !{!133, !19, !20}
!134 = distinct !{!134, !19, !20}
!135 = distinct !{!135, !19, !20}
!136 = !{!29, !29, i64 0}
!137 = distinct !{!137, !19, !20}
!138 = distinct !{!138, !19, !20}
!139 = distinct !{!139, !19, !20}
!140 = distinct !{!140, !19, !20}
!141 = distinct !{!141, !19, !20}
!142 = distinct !{!142, !19, !20}
!143 = distinct !{!143, !19, !20}
!144 = !{!7, !8, i64 1388}
!145 = !{!7, !8, i64 1404}
!146 = !{!7, !9, i64 1375}
!147 = !{!7, !8, i64 1408}
!148 = !{!7, !8, i64 112}
!149 = distinct !{!149, !19, !20}
!150 = distinct !{!150, !19, !20}
!151 = distinct !{!151, !19, !20}
!152 = distinct !{!152, !19, !20}
!153 = !{!7, !8, i64 88}
!154 = !{i64 0, i64 4, !77, i64 4, i64 4, !77, i64 8, i64 4, !77, i64 12, i64 4, !77, i64 16, i64 4, !77, i64 20, i64 4, !17, i64 24, i64 4, !77, i64 28, i64 4, !17, i64 32, i64 4, !17, i64 36, i64 4, !17, i64 40, i64 4, !17, i64 44, i64 4, !77, i64 48, i64 1, !81, i64 52, i64 4, !77, i64 56, i64 4, !77, i64 60, i64 4, !77, i64 64, i64 4, !77, i64 68, i64 4, !77, i64 72, i64 4, !77, i64 76, i64 4, !77, i64 80, i64 4, !17, i64 84, i64 4, !77, i64 88, i64 4, !77, i64 92, i64 4, !77, i64 96, i64 4, !77, i64 100, i64 4, !81, i64 104, i64 8, !81, i64 112, i64 4, !77, i64 116, i64 4, !77, i64 120, i64 4, !77, i64 124, i64 4, !17, i64 128, i64 4, !77, i64 132, i64 128, !81, i64 260, i64 4, !17, i64 264, i64 4, !77, i64 268, i64 128, !81, i64 396, i64 4, !17, i64 400, i64 4, !77, i64 404, i64 4, !17, i64 408, i64 4, !77, i64 412, i64 384, !81, i64 796, i64 4, !77, i64 800, i64 64, !81, i64 864, i64 64, !81, i64 928, i64 64, !81, i64 992, i64 4, !77, i64 996, i64 64, !81, i64 1060, i64 4, !77, i64 1064, i64 4, !77, i64 1068, i64 8, !81, i64 1076, i64 8, !81, i64 1084, i64 8, !81, i64 1092, i64 8, !81, i64 1100, i64 8, !81, i64 1108, i64 4, !77, i64 1112, i64 4, !77, i64 1116, i64 4, !77, i64 1120, i64 255, !81, i64 1375, i64 1, !81, i64 1376, i64 1, !81, i64 1377, i64 1, !81, i64 1380, i64 4, !77, i64 1384, i64 4, !77, i64 1388, i64 4, !77, i64 1392, i64 4, !77, i64 1396, i64 4, !77, i64 1400, i64 4, !77, i64 1404, i64 4, !77, i64 1408, i64 4, !77, i64 1412, i64 4, !77, i64 1416, i64 4, !77, i64 1420, i64 4, !77, i64 1424, i64 80, !81, i64 1504, i64 4, !77, i64 1508, i64 4, !77}
!155 = distinct !{!155, !19, !20}
!156 = distinct !{!156, !19, !20}
!157 = distinct !{!157, !19, !20}
!158 = distinct !{!158, !19, !20}
!159 = !{i32 0, i32 256}
!160 = distinct !{!160, !19, !20}
!161 = distinct !{!161, !19, !20}
!162 = distinct !{!162, !19, !20}
!163 = distinct !{!163, !19, !20}
!164 = distinct !{!164, !19, !20}
!165 = !{!28, !8, i64 0}
!166 = !{i32 -128, i32 158}
!167 = distinct !{!167, !19, !20}
!168 = distinct !{!168, !19, !20}
!169 = distinct !{!169, !19, !20}
!170 = !{!28, !8, i64 2092}
!171 = !{!28, !9, i64 21}
!172 = !{!28, !29, i64 12}
!173 = !{!28, !29, i64 16}
!174 = !{!28, !9, i64 20}
!175 = !{!28, !9, i64 22}
!176 = !{!28, !8, i64 24}
!177 = distinct !{!177, !19, !20}
!178 = distinct !{!178, !19, !20}
!179 = distinct !{!179, !19, !20}
!180 = distinct !{!180, !19, !20}
!181 = distinct !{!181, !19, !20}
!182 = !{!7, !8, i64 128}
!183 = !{!184, !9, i64 0}
!184 = !{!"", !9, i64 0, !45, i64 2, !45, i64 4, !9, i64 6, !9, i64 7, !9, i64 8, !9, i64 9}
!185 = !{!184, !45, i64 2}
!186 = !{!184, !45, i64 4}
!187 = !{!184, !9, i64 6}
!188 = !{!184, !9, i64 7}
!189 = !{!184, !9, i64 8}
!190 = distinct !{!190, !19, !20}
!191 = distinct !{!191, !19, !20}
!192 = distinct !{!192, !19, !20}
!193 = distinct !{!193, !19, !20}
!194 = !{!116, !9, i64 1589}
!195 = distinct !{!195, !19, !20}
!196 = distinct !{!196, !19, !20}
!197 = !{!198, !45, i64 0}
!198 = !{!"", !45, i64 0, !45, i64 2}
!199 = !{!198, !45, i64 2}
!200 = distinct !{!200, !19, !20}
!201 = distinct !{!201, !19, !20}
!202 = distinct !{!202, !19, !20}
!203 = distinct !{!203, !19, !20}
!204 = distinct !{!204, !19, !20}
!205 = !{!24, !8, i64 0}
!206 = !{!24, !8, i64 4}
!207 = !{!24, !8, i64 8}
!208 = !{!24, !9, i64 12}
!209 = distinct !{!209, !19, !20}
!210 = distinct !{!210, !19, !20}
!211 = distinct !{!211, !19, !20}
!212 = distinct !{!212, !19, !20}
!213 = distinct !{!213, !19, !20}
!214 = distinct !{!214, !19, !20}
!215 = distinct !{!215, !19, !20}
!216 = distinct !{!216, !19, !20}
!217 = distinct !{!217, !19, !20}
!218 = distinct !{!218, !19, !20}
!219 = distinct !{!219, !19, !20}
!220 = !{!7, !8, i64 408}
!221 = distinct !{!221, !19, !20}
!222 = !{!109, !45, i64 2}
!223 = !{!109, !45, i64 4}
!224 = distinct !{!224, !19, !20}
!225 = distinct !{!225, !19, !20}
!226 = !{!7, !11, i64 36}
!227 = !{!7, !8, i64 52}
!228 = !{i64 0, i64 4, !77, i64 4, i64 4, !77, i64 8, i64 4, !77}
!229 = !{!12, !8, i64 8}
!230 = !{!12, !8, i64 4}
!231 = distinct !{!231, !19, !20}
!232 = !{i64 0, i64 4, !77, i64 4, i64 4, !77}
!233 = !{i64 0, i64 4, !77}
!234 = !{!12, !8, i64 0}
!235 = distinct !{!235, !20}
!236 = distinct !{!236, !19, !20}
!237 = distinct !{!237, !19, !20}
!238 = distinct !{!238, !19, !20}
!239 = distinct !{!239, !20}
!240 = distinct !{!240, !19, !20}
!241 = distinct !{!241, !19, !20}
!242 = distinct !{!242, !19, !20}
!243 = !{!7, !8, i64 796}
!244 = !{!7, !8, i64 44}
!245 = distinct !{!245, !19, !20}
!246 = !{!7, !8, i64 68}
!247 = !{!7, !8, i64 72}
!248 = !{!7, !8, i64 76}
!249 = distinct !{!249, !19, !20}
!250 = distinct !{!250, !19, !20}
!251 = distinct !{!251, !19, !20}
!252 = distinct !{!252, !19, !20}
!253 = distinct !{!253, !19, !20}
!254 = distinct !{!254, !19, !20}
!255 = distinct !{!255, !19, !20}
!256 = distinct !{!256, !19, !20}
!257 = distinct !{!257, !19, !20}
!258 = distinct !{!258, !19, !20}
!259 = distinct !{!259, !19, !20}
!260 = distinct !{!260, !19, !20}
!261 = distinct !{!261, !19, !20}
!262 = distinct !{!262, !19, !20}
!263 = distinct !{!263, !19, !20}
!264 = distinct !{!264, !19, !20}
!265 = distinct !{!265, !19, !20}
!266 = distinct !{!266, !19, !20}
!267 = distinct !{!267, !19, !20}
!268 = distinct !{!268, !19, !20}
!269 = distinct !{!269, !19, !20}
!270 = distinct !{!270, !19, !20}
!271 = distinct !{!271, !20}
!272 = distinct !{!272, !19, !20}
!273 = distinct !{!273, !19, !20}
!274 = distinct !{!274, !19, !20}
!275 = distinct !{!275, !19, !20}
!276 = distinct !{!276, !19, !20}
!277 = distinct !{!277, !19, !20}
!278 = !{!7, !8, i64 56}
!279 = !{!7, !8, i64 1112}
!280 = distinct !{!280, !19, !20}
!281 = distinct !{!281, !19, !20}
!282 = !{!7, !8, i64 60}
!283 = !{!7, !8, i64 64}
!284 = distinct !{!284, !19, !20}
!285 = distinct !{!285, !19, !20}
!286 = distinct !{!286, !19, !20}
!287 = distinct !{!287, !19, !20}
!288 = distinct !{!288, !19, !20}
!289 = distinct !{!289, !19, !20}
!290 = distinct !{!290, !19, !20}
!291 = distinct !{!291, !19, !20}
!292 = distinct !{!292, !19, !20}
!293 = distinct !{!293, !19, !20}
!294 = distinct !{!294, !19, !20}
!295 = distinct !{!295, !19, !20}
!296 = distinct !{!296, !19, !20}
!297 = distinct !{!297, !19, !20}
!298 = distinct !{!298, !19, !20}
!299 = distinct !{!299, !19, !20}
!300 = distinct !{!300, !19, !20}
!301 = distinct !{!301, !19, !20}
!302 = distinct !{!302, !19, !20}
!303 = distinct !{!303, !19, !20}
!304 = distinct !{!304, !19, !20}
!305 = distinct !{!305, !19, !20}
!306 = distinct !{!306, !19, !20}
!307 = distinct !{!307, !19, !20}
!308 = distinct !{!308, !19, !20}
!309 = distinct !{!309, !19, !20}
!310 = distinct !{!310, !19, !20}
!311 = distinct !{!311, !19, !20}
!312 = distinct !{!312, !19, !20}
!313 = distinct !{!313, !19, !20}
!314 = distinct !{!314, !19, !20}
!315 = distinct !{!315, !19, !20}
!316 = distinct !{!316, !19, !20}
!317 = distinct !{!317, !19, !20}
!318 = distinct !{!318, !19, !20}
!319 = distinct !{!319, !19, !20}
!320 = distinct !{!320, !19, !20}
!321 = distinct !{!321, !19, !20}
!322 = distinct !{!322, !19, !20}
!323 = distinct !{!323, !19, !20}
!324 = distinct !{!324, !19, !20}
!325 = distinct !{!325, !19, !20}
!326 = distinct !{!326, !19, !20}
!327 = distinct !{!327, !19, !20}
!328 = distinct !{!328, !19, !20}
!329 = distinct !{!329, !19, !20}
!330 = distinct !{!330, !19, !20}
!331 = distinct !{!331, !19, !20}
!332 = distinct !{!332, !19, !20}
!333 = distinct !{!333, !19, !20}
!334 = distinct !{!334, !19, !20}
!335 = distinct !{!335, !19, !20}
!336 = distinct !{!336, !19, !20}
!337 = distinct !{!337, !19, !20}
!338 = distinct !{!338, !19, !20}
