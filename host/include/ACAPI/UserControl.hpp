// Attribute pickers: user-control items of a dialog that the host turns into pickers.
#pragma once
#include "ACAPI/Environment.hpp"

enum API_UserControlType : Int32 {
  APIUserControlType_Pen = 0,
  APIUserControlType_BackgroundPen = 1,
  APIUserControlType_Fill = 2,
  APIUserControlType_Surface = 17,
  APIUserControlType_Layer = 18
};

struct API_UCCallbackType {
  Int32 type = APIUserControlType_Pen;
  Int16 dialogID = 0;  // the open dialog's id, as its callback got it
  Int16 itemID = 0;
};

// 'SUCC': makes the user control a picker of its type; its value is the attribute index.
GSErrCode ACAPI_SetUserControlCallback(API_UCCallbackType* control);
